#pragma once

#include <QString>
#include <QVariant>

/// Values kept for the installation in the settings store, on disk when the call returns.
namespace ql::COCommTool {

void saveValue(const QVariant &value, const QString &key);
/// Null when nothing is kept under the key.
QVariant valueByKey(const QString &key);

} // namespace ql::COCommTool
