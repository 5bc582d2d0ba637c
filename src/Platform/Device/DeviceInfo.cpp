/*
 * Answers questions about the machine from Qt, the kernel and the user defaults. The three network
 * queries each pick the primary interface anew, so two calls may describe different adapters if
 * the network changes between them. The window size is the one value held here, and it is whatever
 * setScreenSize() last stored.
 */
#include "Platform/Device/DeviceInfo.h"

#include "Platform/Core/UserDefaults.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkInterface>
#include <QSysInfo>

#include <array>

#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace ql::DeviceInfo {

namespace {

QSize windowSize(375, 667);

// Null when the interface has no IPv4 address, which primaryInterface() relies on to pass it over;
// of several addresses the last one wins.
QString ipv4AddressOf(const QNetworkInterface &interface)
{
    QString address;
    for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            address = entry.ip().toString();
    }
    return address;
}

/// The system lists real adapters before the bridges and tunnels that programs add later.
QNetworkInterface primaryInterface()
{
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !ipv4AddressOf(interface).isNull())
            return interface;
    }
    return {};
}

} // namespace

QSize screenSize()
{
    return windowSize;
}

void setScreenSize(QSize size)
{
    windowSize = size;
}

qreal screenScale()
{
    // The cast gives null without an application object or with one that has no GUI, and the scale
    // is then 1.
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return application ? application->devicePixelRatio() : 1;
}

QString machine()
{
    utsname system{};
    uname(&system);
    return QString::fromUtf8(system.machine);
}

QString modelName()
{
    QFile product("/sys/class/dmi/id/product_name");
    const QByteArray name = product.open(QFile::ReadOnly) ? product.readAll().trimmed() : "";
    return name.isEmpty() ? machine() : QString::fromUtf8(name);
}

QString systemVersion()
{
    return QSysInfo::prettyProductName();
}

QStringList preferredLanguages()
{
    return UserDefaults::value("AppleLanguages", QLocale::system().uiLanguages()).toStringList();
}

QString hardwareAddress()
{
    return primaryInterface().hardwareAddress();
}

QString ipv4Address()
{
    return ipv4AddressOf(primaryInterface());
}

QString wifiNetworkName()
{
    // The extra zero byte ends the name even when it fills the whole permitted length.
    std::array<char, IW_ESSID_MAX_SIZE + 1> name{};
    iwreq request{};
    qstrncpy(request.ifr_name, qPrintable(primaryInterface().name()), sizeof request.ifr_name);
    request.u.essid = {.pointer = name.data(), .length = IW_ESSID_MAX_SIZE};

    // The socket only serves as a handle for the ioctl; nothing is sent through it.
    const int anySocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The request fails on an interface without wireless extensions, and the name is then null.
    const bool isWireless = ioctl(anySocket, SIOCGIWESSID, &request) == 0;
    close(anySocket);
    return isWireless ? QString::fromUtf8(name.data()) : QString();
}

} // namespace ql::DeviceInfo
