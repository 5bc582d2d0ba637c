/*
 * Each call opens a short-lived QSettings on one INI file in the library folder; its destruction
 * at the end of the statement is what writes a change to disk.
 */
#include "Platform/Core/UserDefaults.h"

#include "Platform/Core/Home.h"

#include <QSettings>

namespace ql::UserDefaults {

namespace {

QSettings store()
{
    static const QString path = Home::library() + "/Preferences.ini";
    return {path, QSettings::IniFormat};
}

} // namespace

QVariant value(const QString &key, const QVariant &fallback)
{
    return store().value(key, fallback);
}

bool contains(const QString &key)
{
    return store().contains(key);
}

void setValue(const QString &key, const QVariant &value)
{
    store().setValue(key, value);
}

void remove(const QString &key)
{
    store().remove(key);
}

} // namespace ql::UserDefaults
