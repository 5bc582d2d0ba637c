#include "Foundation/Record/RecordType.h"

#include <QHash>

#include <mutex>

namespace ql {

namespace {

std::mutex registryMutex;

QHash<QString, const RecordType *> &registry()
{
    static QHash<QString, const RecordType *> types;
    return types;
}

} // namespace

Field Field::fromJsonKey(const QString &key) &&
{
    jsonKey = key;
    return std::move(*this);
}

Field Field::neverFromJson() &&
{
    jsonKey.clear();
    return std::move(*this);
}

Field Field::nestedInJson() &&
{
    takesNestedJson = true;
    return std::move(*this);
}

bool RecordType::inherits(const RecordType &other) const
{
    return this == &other || (base && base->inherits(other));
}

void RecordRegistry::add(const RecordType &type)
{
    const std::scoped_lock lock(registryMutex);
    registry().insert(type.name, &type);
}

const RecordType *RecordRegistry::find(const QString &name)
{
    const std::scoped_lock lock(registryMutex);
    return registry().value(name);
}

} // namespace ql
