#pragma once

#include <QString>
#include <QVariantMap>

/// The lists of values that ship with the application, as config/<name>.ini among its resources.
namespace ql::PListUtils {

/// Every entry of a list file, those of sections as "Section/key". Empty for a missing file.
QVariantMap readList(const QString &path);

/// A shipped list. Once found it is kept for the process.
QVariantMap listNamed(const QString &name);
QVariant valueByPListNameWithKey(const QString &name, const QString &key);

/// A value of the configuration list, or the user's override of it (see Config.h).
QVariant valueCOConfigWithKey(const QString &key);

// The user defaults.
void setValueForKey(const QVariant &value, const QString &key);
QVariant valueForKey(const QString &key);

} // namespace ql::PListUtils
