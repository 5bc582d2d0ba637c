#pragma once

#include "Foundation/Record/BaseObject.h"

#include <QCborValue>

#include <memory>
#include <vector>

namespace ql {

/// One field of a record class, made by field() or ignoredField().
struct Field
{
    QString name;
    QString archiveKey;
    /// Empty for a field that JSON must not set.
    QString jsonKey;
    bool takesNestedJson = false;

    /// Null for a field that is not archived.
    QCborValue (*encode)(const BaseObject &) = nullptr;
    void (*restore)(BaseObject &, const QCborValue &) = nullptr;
    void (*fill)(BaseObject &, const QCborValue &) = nullptr;
    void (*copy)(BaseObject &, const BaseObject &) = nullptr;

    Field fromJsonKey(const QString &key) &&;
    Field neverFromJson() &&;

    /// Lets a JSON object or array fill the field's record or list; otherwise both are skipped.
    Field nestedInJson() &&;
};

struct RecordType
{
    QString name;
    const RecordType *base = nullptr;
    /// Null for a class that cannot be made by itself.
    std::shared_ptr<BaseObject> (*create)() = nullptr;
    std::vector<Field> fields;

    bool inherits(const RecordType &other) const;
};

/// Knows the classes that are stored through a pointer to their base, as the kinds of book are.
/// A record read as exactly its own class needs no entry.
namespace RecordRegistry {

void add(const RecordType &type);
const RecordType *find(const QString &name);

template<typename... Records>
void add()
{
    (add(Records::staticRecordType()), ...);
}

} // namespace RecordRegistry

} // namespace ql
