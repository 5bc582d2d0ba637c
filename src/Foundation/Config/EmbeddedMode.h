#pragma once

#include <QColor>
#include <QString>

// The reader can be built into another company's application, the host. It then takes its
// resources from a folder of their own, and colours, channel and user identity from the host.
// ConfigDefine::isRunningInSDKEnvironment() tells which case this is.

namespace ql {

// User defaults that the host fills.
inline constexpr QLatin1String kQuillaneSDKChannelId("QuillaneSDKChannelId");
inline constexpr QLatin1String kQuillaneSDKThirdUserUnid("kQuillaneSDKThirdUserUnid");

/// The folder of our resources: ":" for those built into the program, or, when embedded,
/// QuillaneBundle.bundle beside the host's program. Null when that folder is missing.
QString currentRunningBundle();

/// A file of that folder, such as "ts.tab"; null when it does not exist.
QString pathForResource(const QString &relativePath);

/// What the host sets before it shows the reader. A colour that it has not set is invalid.
struct QuillaneSDKMemoryStorage
{
    static QuillaneSDKMemoryStorage &sharedInstance();

    QColor navBgColor;
    QColor navForgroundColor;
    QColor tabBgColor;
    QColor tabSelectedColor;
    QColor tabNormalColor;
    bool turnOnNativeAd = false;
};

} // namespace ql
