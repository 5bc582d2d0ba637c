/*
 * Reports the program's name, version, store pages and address; ConfigDefine decides from
 * appName() whether the reader is embedded.
 */
#include "Foundation/Device/COAppTool.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Text/Strings.h"
#include "Platform/Device/DeviceInfo.h"

#include <QGuiApplication>

namespace ql::COAppTool {

QString appName()
{
    return QGuiApplication::applicationDisplayName();
}

QString appVersionName()
{
    return QCoreApplication::applicationVersion();
}

QString appUrl(const QString &storeId)
{
    // Config::host() falls back to the content server when no store host is set, so the link then
    // points there.
    return Config::host("applicationStoreHost") + "/app/" + encodedURLParameterString(storeId);
}

QString commonUrl(const QString &storeId)
{
    return appUrl(storeId) + "/reviews";
}

QString localIPAddress()
{
    const QString address = DeviceInfo::ipv4Address();
    return address.isNull() ? "error" : address;
}

} // namespace ql::COAppTool
