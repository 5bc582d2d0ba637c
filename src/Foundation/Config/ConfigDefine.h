#pragma once

#include <QString>
#include <QVariantMap>

namespace ql {

/// The user default that holds the push service's device token, as bytes.
inline constexpr QLatin1String kDeviceTokenCacheKey("kDeviceTokenCacheKey");

/// The network as the content server numbers it.
enum class NetworkType { None = 0, Cellular2G = 1, Cellular3G = 2, Cellular4G = 3, WiFi = 4 };

/// What the rest of the application asks about its channel, version, device and remote switches.
namespace ConfigDefine {

/// "Test" when the channel's number has no name.
QString ChannellName();
int channelID();
QString appType();
bool isOverSeaVersion();

/// The token's first 32 bytes in hexadecimal; empty when none, or only a shorter one, is stored.
QString apnsDeviceToken();
QString deviceModel();
QString systemVersion();

/// The size in pixels, as "750X1334".
QString screen();

/// Main thread only.
NetworkType networkTypeFromStatusBar();

/// Name and version of the application, or of the reading module when it is embedded.
QVariantMap appAndSDKInfoDictionary();
QString appVersionName();

/// "3006002" for version 3.6.2; "0" for a version that has not three parts.
QString appVersionCode();

/// True until the online parameters name another version as the one under review.
bool isInAppstoreReview();
bool isOpenThirdPartyPay();

/// Whether we run inside another company's application. The first call decides.
bool isRunningInSDKEnvironment();

} // namespace ConfigDefine

} // namespace ql
