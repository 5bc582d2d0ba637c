/*
 * Gathers the facts that describe this installation from the configuration, the user defaults, the
 * device and the online parameters. Whether the reader is embedded decides where the channel
 * number and the version information come from. The version functions form a chain, from the
 * information map to the version name to its numeric code.
 */
#include "Foundation/Config/ConfigDefine.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Config/PListUtils.h"
#include "Foundation/Device/COAppTool.h"
#include "Foundation/Text/Strings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Services/Analytics.h"

namespace ql::ConfigDefine {

namespace {

constexpr QLatin1String kChannelIndexKey("Channel/SelectedChannelIndex");
constexpr QLatin1String kShortVersionKey("CFBundleShortVersionString");

} // namespace

QString ChannellName()
{
    const QStringList names = Config::value("Channel/ChannelNames").toStringList();
    // An index outside the list, negative ones included, gives "Test". A missing index reads as 0
    // and so picks the first name.
    return names.value(Config::number(kChannelIndexKey), "Test");
}

int channelID()
{
    if (isRunningInSDKEnvironment())
        return UserDefaults::value(kQuillaneSDKChannelId).toInt();
    return Config::number(kChannelIndexKey);
}

QString appType()
{
    return Config::text("appType");
}

bool isOverSeaVersion()
{
    return Config::flag("isOverSeaVersion");
}

QString apnsDeviceToken()
{
    constexpr qsizetype kTokenSize = 32;
    const QByteArray token = UserDefaults::value(kDeviceTokenCacheKey).toByteArray();
    if (token.size() < kTokenSize)
        return "";
    // Two hexadecimal digits per byte make 64 characters; bytes after the 32nd are left out.
    return QString::fromLatin1(token.first(kTokenSize).toHex());
}

QString deviceModel()
{
    return DeviceInfo::machine();
}

QString systemVersion()
{
    return DeviceInfo::systemVersion();
}

QString screen()
{
    // The screen size is in points: 375 by 667 at scale 2 gives "750X1334". Fractions of a pixel
    // are cut off.
    const QSizeF pixels = QSizeF(DeviceInfo::screenSize()) * DeviceInfo::screenScale();
    return QString("%1X%2").arg(int(pixels.width())).arg(int(pixels.height()));
}

NetworkType networkTypeFromStatusBar()
{
    switch (Reachability::status()) {
    case NetworkStatus::WiFi:
        return NetworkType::WiFi;
    case NetworkStatus::Cellular:
        // The desktop does not tell the generation.
        return NetworkType::Cellular4G;
    case NetworkStatus::NotReachable:
        break;
    }
    return NetworkType::None;
}

QVariantMap appAndSDKInfoDictionary()
{
    // Both branches are read through the same keys, so the list of the embedded module has to name
    // its version CFBundleShortVersionString.
    if (isRunningInSDKEnvironment())
        return PListUtils::listNamed("QLSdkConfig");
    return {{"CFBundleDisplayName", COAppTool::appName()},
            {kShortVersionKey, COAppTool::appVersionName()},
            {"CFBundleVersion", COAppTool::appVersionName()}};
}

QString appVersionName()
{
    return appAndSDKInfoDictionary().value(kShortVersionKey).toString();
}

QString appVersionCode()
{
    const QStringList parts = appVersionName().split('.');
    if (parts.size() != 3)
        return "0";
    // For 3.6.2 this is 3000000 + 6000 + 2 = 3006002. Codes sort like versions only while the last
    // two parts stay below 1000: 3.6.1000 would give 3007000, the code of 3.7.0.
    return QString::number(integerValue(parts[0]) * 1'000'000 + integerValue(parts[1]) * 1'000
                           + integerValue(parts[2]));
}

bool isInAppstoreReview()
{
    const QString reviewed = AnalyticsOnlineParameter::value("reviewingShortVersion");
    // Null means that no value has been received, and counts as under review.
    return reviewed.isNull() || reviewed == appVersionName();
}

bool isOpenThirdPartyPay()
{
    return AnalyticsOnlineParameter::value("openThirdPartyPay") == "1";
}

bool isRunningInSDKEnvironment()
{
    // The display name must be set before the first configuration read: looking for the shipped
    // list goes through pathForResource() to this test, and the answer then holds for the whole
    // process.
    static const bool isEmbedded =
        !QStringList{"墨屿阅读", "墨屿小说", "云笺书匣"}.contains(COAppTool::appName());
    return isEmbedded;
}

} // namespace ql::ConfigDefine
