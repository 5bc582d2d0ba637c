/*
 * Archives, restores, fills and copies records by walking tables of fields instead of naming
 * members. The virtual recordType() gives the table of the record's real class, and forEachField()
 * follows its base pointers up to BaseObject. Archiving, restoring and copying walk a chain of
 * classes, while fillObjectWithJSONDict() takes the real class's own table only.
 */
#include "Foundation/Record/BaseObject.h"

#include "Foundation/Record/RecordType.h"

#include <QCborMap>
#include <QJsonObject>

namespace ql {

namespace {

template<typename Visit>
void forEachField(const RecordType &mostDerived, Visit visit)
{
    for (const RecordType *type = &mostDerived; type; type = type->base) {
        for (const Field &field : type->fields)
            visit(field);
    }
}

void fillField(BaseObject &record, const Field &field, const QJsonObject &json)
{
    if (field.jsonKey.isEmpty())
        return;
    const QJsonValue value = json.value(field.jsonKey);
    // Only a value of the right shape reaches the codec: an array sent for a field that takes no
    // nested JSON is dropped, and the field keeps its value.
    const bool isNested = value.isObject() || value.isArray();
    if (!value.isUndefined() && isNested == field.takesNestedJson)
        field.fill(record, QCborValue::fromJsonValue(value));
}

} // namespace

const RecordType &BaseObject::staticRecordType()
{
    static const RecordType type{.name = "BaseObject"};
    return type;
}

QStringList BaseObject::allPropertyNames() const
{
    QStringList names;
    forEachField(recordType(), [&](const Field &field) { names.append(field.name); });
    return names;
}

QStringList BaseObject::ignoredKeys() const
{
    QStringList keys;
    forEachField(recordType(), [&](const Field &field) {
        if (!field.encode)
            keys.append(field.archiveKey);
    });
    return keys;
}

void BaseObject::encodeWithCoder(QCborMap &coder) const
{
    forEachField(recordType(), [&](const Field &field) {
        if (!field.encode)
            return;
        // An entry without a value is left out, because initWithCoder() reads an absent key as
        // undefined and resets the field just the same.
        if (const QCborValue value = field.encode(*this); !value.isUndefined())
            coder.insert(field.archiveKey, value);
    });
}

void BaseObject::initWithCoder(const QCborMap &coder)
{
    forEachField(recordType(), [&](const Field &field) {
        if (field.restore)
            field.restore(*this, coder.value(field.archiveKey));
    });
}

void BaseObject::copyFieldsFrom(const BaseObject &other, const QStringList &except)
{
    // Climbs from this record's class to the first one that the other record has too, since copy()
    // casts both records to the class that declares the field. A Theme and a COBaseDomain meet at
    // BaseObject, which has no fields, so nothing is copied.
    const RecordType *shared = &recordType();
    while (!other.recordType().inherits(*shared))
        shared = shared->base;

    forEachField(*shared, [&](const Field &field) {
        if (!except.contains(field.name))
            field.copy(*this, other);
    });
}

const RecordType &BaseDomain::staticRecordType()
{
    static const RecordType type{.name = "BaseDomain", .base = &BaseObject::staticRecordType()};
    return type;
}

void BaseDomain::initWithJson(const QJsonObject &json)
{
    COCommTool::fillObjectWithJSONDict(*this, json);
}

void BaseDomain::fillInheritedAndOwnFields(const QJsonObject &json)
{
    forEachField(recordType(), [&](const Field &field) { fillField(*this, field, json); });
}

void COCommTool::fillObjectWithJSONDict(BaseObject &record, const QJsonValue &json)
{
    const QJsonObject object = json.toObject();
    for (const Field &field : record.recordType().fields)
        fillField(record, field, object);
}

} // namespace ql
