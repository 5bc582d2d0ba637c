#pragma once

#include "Platform/Core/NotificationCenter.h"

// The notifications that cross layers. One that stays inside a layer is declared there.

namespace ql {

/// The colour theme changed.
inline constexpr NotificationName kQLAppThemeChangedNotification("kQLAppThemeChangedNotification");

/// The interface switched between Simplified and Traditional Chinese.
inline constexpr NotificationName
    kAppSettingLanguageChangeNotification("kAppSettingLanguageChangeNotification");

/// Reading switched between day and night.
inline constexpr NotificationName
    kBookReaderNightModeChangeNotification("kBookReaderNightModeChangeNotification");

/// A sign-in or a purchase changed the user, the token or the balance.
inline constexpr NotificationName KUserTokenChanged("KUserTokenChanged");

/// The server said that the token has expired.
inline constexpr NotificationName KUserTokenOverdue("KUserTokenOverdue");

/// A system-search result was opened. userInfo: "bookid".
inline constexpr NotificationName
    KSpotlightSearchOpenNotification("KSpotlightSearchOpenNotification");

/// A book file was put on the shelf.
inline constexpr NotificationName kBookAddedNotification("kBookAddedNotification");
inline constexpr QLatin1String
    kBookAddedNotificationUserInfoKeyBookName("kBookAddedNotificationUserInfoKeyBookName");

/// Every queued chapter of an online book is downloaded. userInfo: "bookId".
inline constexpr NotificationName
    kBookDownloadFinishedNotification("kBookDownloadFinishedNotification");

/// A whole-file download moved on. userInfo: "result", a FileDownloadInfo.
inline constexpr NotificationName
    kFileDownloadProgressChangedNotification("kFileDownloadProgressChangedNotification");

/// The online shelf was merged into the local one, or details of books on the shelf came in.
inline constexpr NotificationName
    kOnlineBookShelfUpdatedNotificaton("kOnlineBookShelfUpdatedNotificaton");

/// The online shelf came back empty.
inline constexpr NotificationName
    kOnlineBookShelfNOBooksNotificaton("kOnlineBookShelfNOBooksNotificaton");

/// A purchase of coins or VIP months may have completed.
inline constexpr NotificationName kUserMayBuyVIPNotification("kUserMayBuyVIPNotification");

/// The current store page should load again.
inline constexpr NotificationName KCommonWebVCRefresh("KCommonWebVCRefresh");

} // namespace ql
