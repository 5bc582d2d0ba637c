/*
 * Reports a fixed status if one is set, else the system's, and posts a notification when the
 * answer differs from the last one given. While a status is fixed, changes in the system therefore
 * post nothing.
 */
#include "Platform/Device/Reachability.h"

#include <QNetworkInformation>

namespace ql::Reachability {

namespace {

std::optional<NetworkStatus> fixedStatus;
std::optional<NetworkStatus> announcedStatus;

void announceChange()
{
    // Copied first, because status() overwrites announcedStatus.
    const std::optional<NetworkStatus> before = announcedStatus;
    if (status() != before)
        NotificationCenter::post(kReachabilityChangedNotification);
}

void followSystem()
{
    // QNetworkInformation has no instance until a backend is loaded, so this comes before the
    // connection.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::TransportMedium))
        return;
    QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::transportMediumChanged,
                     announceChange);
}

NetworkStatus systemStatus()
{
    // The static makes the connection once, on the first call that needs the system's status.
    [[maybe_unused]] static const bool isFollowing = (followSystem(), true);
    const QNetworkInformation *system = QNetworkInformation::instance();
    if (system && system->transportMedium() == QNetworkInformation::TransportMedium::Cellular)
        return NetworkStatus::Cellular;
    return NetworkStatus::WiFi;
}

} // namespace

NetworkStatus status()
{
    announcedStatus = fixedStatus ? *fixedStatus : systemStatus();
    return *announcedStatus;
}

void setFixedStatus(std::optional<NetworkStatus> status)
{
    fixedStatus = status;
    announceChange();
}

} // namespace ql::Reachability
