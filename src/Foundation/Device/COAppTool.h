#pragma once

#include <QString>

/// Facts about the running program. When the reader is embedded they are the host's.
namespace ql::COAppTool {

QString appName();
QString appVersionName();

/// The product page and the review page of an application in the configured application store.
QString appUrl(const QString &storeId);
QString commonUrl(const QString &storeId);

/// The machine's IPv4 address, or "error" when it has none.
QString localIPAddress();

} // namespace ql::COAppTool
