#pragma once

#include "Platform/Core/NotificationCenter.h"

namespace ql {

/// The chapter purchase screen has finished. The object is null after a cancel, and otherwise a
/// QVariantMap that holds the bought chapters, a QList<ChapterPtr>, under the key.
inline constexpr NotificationName
    kChapterSubscribeResultNotification("kChapterSubscribeResultNotification");
inline constexpr QLatin1String kChapterSubscribeResultNotificationUserInfoKeyForChapters(
    "kChapterSubscribeResultNotificationUserInfoKeyForChapters");

} // namespace ql
