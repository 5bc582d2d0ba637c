#pragma once

#include <QStringList>

#include <memory>

class QCborMap;
class QJsonObject;
class QJsonValue;

namespace ql {

struct RecordType;

/// Opens a record class. Its source file defines staticRecordType() with describeRecord(), which
/// is the one list of fields behind archiving, filling from JSON and copying (see Fields.h).
#define QL_RECORD(Base)                                                                            \
public:                                                                                            \
    using BaseRecord = Base;                                                                       \
    static const ::ql::RecordType &staticRecordType();                                             \
    const ::ql::RecordType &recordType() const override                                            \
    {                                                                                              \
        return staticRecordType();                                                                 \
    }                                                                                              \
                                                                                                   \
private:

/// The root of everything that is archived. A missing text is a null QString, a missing date an
/// invalid QDateTime, and a missing number an empty std::optional.
class BaseObject
{
public:
    virtual ~BaseObject() = default;

    static const RecordType &staticRecordType();
    virtual const RecordType &recordType() const { return staticRecordType(); }

    /// The fields of this class and its bases, the most derived class first.
    QStringList allPropertyNames() const;

    /// The archive keys of the fields that are neither written nor restored.
    QStringList ignoredKeys() const;

    /// Writes each field under its name with a leading underscore.
    void encodeWithCoder(QCborMap &coder) const;

    /// Restores each field. One that the archive lacks becomes zero or missing, whatever default
    /// the class gives it.
    void initWithCoder(const QCborMap &coder);

    /// Takes the fields that both records' classes share, except the named ones.
    void copyFieldsFrom(const BaseObject &other, const QStringList &except = {});

protected:
    BaseObject() = default;
    BaseObject(const BaseObject &) = default;
    BaseObject(BaseObject &&) = default;
    BaseObject &operator=(const BaseObject &) = default;
    BaseObject &operator=(BaseObject &&) = default;
};

/// A record that the content server can describe in JSON.
class BaseDomain : public BaseObject
{
    QL_RECORD(BaseObject)

public:
    /// Fills the fields that the record's own class declares; inherited ones stay as they are.
    /// Numbers and texts convert. Null, a value of another kind and an unknown key change nothing.
    virtual void initWithJson(const QJsonObject &json);

protected:
    /// Fills the fields of every class in the chain, for an override of initWithJson().
    void fillInheritedAndOwnFields(const QJsonObject &json);
};

namespace COCommTool {

/// The fill behind BaseDomain::initWithJson(). Anything but an object is ignored.
void fillObjectWithJSONDict(BaseObject &record, const QJsonValue &json);

} // namespace COCommTool

template<typename Record>
std::shared_ptr<Record> recordFromJson(const QJsonObject &json)
{
    auto record = std::make_shared<Record>();
    record->initWithJson(json);
    return record;
}

} // namespace ql
