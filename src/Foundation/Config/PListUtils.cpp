/*
 * Reads INI files into maps and caches the shipped ones by name; the remaining functions forward
 * to Config or UserDefaults.
 */
#include "Foundation/Config/PListUtils.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Platform/Core/UserDefaults.h"

#include <QSettings>

#include <mutex>

namespace ql::PListUtils {

QVariantMap readList(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    // Only a warning: the entries that could be parsed are still returned.
    if (file.status() == QSettings::FormatError)
        qWarning("Some lines of %s cannot be read", qUtf8Printable(path));

    QVariantMap entries;
    for (const QString &key : file.allKeys())
        entries.insert(key, file.value(key));
    return entries;
}

QVariantMap listNamed(const QString &name)
{
    static std::mutex mutex;
    static QMap<QString, QVariantMap> lists;

    // Held during the file read as well. The mutex is not recursive, so nothing that
    // pathForResource() or readList() calls may come back to listNamed().
    const std::scoped_lock lock(mutex);
    QVariantMap &list = lists[name];
    // An empty result is not treated as cached, so a missing file is looked for again on each
    // call.
    if (list.isEmpty())
        list = readList(pathForResource("config/" + name + ".ini"));
    return list;
}

QVariant valueByPListNameWithKey(const QString &name, const QString &key)
{
    return listNamed(name).value(key);
}

QVariant valueCOConfigWithKey(const QString &key)
{
    return Config::value(key);
}

void setValueForKey(const QVariant &value, const QString &key)
{
    UserDefaults::setValue(key, value);
}

QVariant valueForKey(const QString &key)
{
    return UserDefaults::value(key);
}

} // namespace ql::PListUtils
