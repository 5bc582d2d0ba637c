/*
 * Forwards to UserDefaults, sharing its keys with PListUtils::setValueForKey() and valueForKey().
 */
#include "Foundation/Device/COCommTool.h"

#include "Platform/Core/UserDefaults.h"

namespace ql::COCommTool {

void saveValue(const QVariant &value, const QString &key)
{
    UserDefaults::setValue(key, value);
}

QVariant valueByKey(const QString &key)
{
    return UserDefaults::value(key);
}

} // namespace ql::COCommTool
