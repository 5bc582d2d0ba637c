/*
 * Holds one process-wide table, without a lock, that add() fills and the two lookups read by
 * extension or by type.
 */
#include "Foundation/Files/LocalBookTypes.h"

#include <QHash>

#include <map>

namespace ql::LocalBookTypes {

namespace {

struct Registered
{
    std::map<LocalBookType, BookTraits> traits;
    QHash<QString, LocalBookType> typeOfExtension;
};

Registered &registered()
{
    // Built on first use, so add() works even when called while other static objects are being
    // constructed.
    static Registered formats;
    return formats;
}

} // namespace

void add(LocalBookType type, const QStringList &extensions, BookTraits traits)
{
    Registered &formats = registered();
    formats.traits[type] = traits;
    // An extension that two types claim belongs to the one added last.
    for (const QString &extension : extensions)
        formats.typeOfExtension.insert(extension, type);
}

LocalBookType typeOfExtension(QStringView extension)
{
    return registered().typeOfExtension.value(extension.toString(), LocalBookType::Unknown);
}

BookTraits traitsOf(LocalBookType type)
{
    // find() is used because operator[] would insert an entry and so write to the table during a
    // read.
    const auto found = registered().traits.find(type);
    return found == registered().traits.end() ? BookTraits() : found->second;
}

} // namespace ql::LocalBookTypes
