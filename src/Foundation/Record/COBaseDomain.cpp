/*
 * Codes a record from its own class's table alone, under keys with a co_ prefix, and prints it
 * from the same encoders. The coding methods hide BaseObject's, which are not virtual, so a call
 * through a BaseObject reference, as in detail::encodeRecord(), uses the base coding instead.
 */
#include "Foundation/Record/COBaseDomain.h"

#include "Foundation/Record/RecordType.h"

#include <QCborMap>
#include <QJsonObject>

namespace ql {

namespace {

QString coderKey(const Field &field)
{
    return "co_" + field.name;
}

QString describe(const QCborValue &value)
{
    // A number or flag of zero encodes as undefined too, so a count of 0 prints as count=(null).
    if (value.isUndefined())
        return "(null)";
    return value.isString() ? value.toString() : value.toDiagnosticNotation();
}

} // namespace

const RecordType &COBaseDomain::staticRecordType()
{
    static const RecordType type{.name = "COBaseDomain", .base = &BaseObject::staticRecordType()};
    return type;
}

void COBaseDomain::initWithJson(const QJsonObject &json)
{
    COCommTool::fillObjectWithJSONDict(*this, json);
}

void COBaseDomain::encodeWithCoder(QCborMap &coder) const
{
    for (const Field &field : recordType().fields) {
        // A missing value is written as undefined, which restores like an absent entry.
        if (field.encode)
            coder.insert(coderKey(field), field.encode(*this));
    }
}

void COBaseDomain::initWithCoder(const QCborMap &coder)
{
    for (const Field &field : recordType().fields) {
        if (field.restore)
            field.restore(*this, coder.value(coderKey(field)));
    }
}

QString COBaseDomain::description() const
{
    QStringList pairs;
    for (const Field &field : recordType().fields) {
        if (field.encode)
            pairs.append(field.name + '=' + describe(field.encode(*this)));
    }
    return recordType().name + " [" + pairs.join(',') + ']';
}

} // namespace ql
