#pragma once

#include <QString>
#include <QVariant>

/// Small flags and values that belong to the installation, not to an account.
/// Each change is on disk when the call returns. Safe on any thread.
namespace ql::UserDefaults {

QVariant value(const QString &key, const QVariant &fallback = {});
bool contains(const QString &key);
void setValue(const QString &key, const QVariant &value);
void remove(const QString &key);

} // namespace ql::UserDefaults
