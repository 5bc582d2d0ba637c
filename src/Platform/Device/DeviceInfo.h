#pragma once

#include <QSize>
#include <QStringList>

/// Facts about the machine that the application runs on.
namespace ql::DeviceInfo {

/// The size of the application's window in points, which is the screen as far as layout goes.
/// These three belong to the main thread.
QSize screenSize();
void setScreenSize(QSize size);
qreal screenScale();

/// The processor family, such as "x86_64".
QString machine();

/// The product name that the firmware gives, or the processor family when it gives none.
QString modelName();
QString systemVersion();

/// Tags such as "zh-Hant-TW", the most preferred first. The user default "AppleLanguages" takes
/// the place of the system's list.
QStringList preferredLanguages();

/// Of the network interface in use, as "AA:BB:CC:DD:EE:FF"; null when there is only loopback.
QString hardwareAddress();

/// Of the same interface, in dotted form; null when there is only loopback.
QString ipv4Address();

/// The name of the wireless network that the same interface has joined; empty on any other kind.
QString wifiNetworkName();

} // namespace ql::DeviceInfo
