#pragma once

#include "Platform/Core/NotificationCenter.h"

#include <QHash>
#include <QSet>

namespace ql {

// Each carries the font's number under its own key. Progress runs from 0 to 1.
inline constexpr NotificationName
    kFontDownloadProgressNotification("kFontDownloadProgressNotification");
inline constexpr QLatin1String
    kFontDownloadProgressNotificationKeyIdentifer("kFontDownloadProgressNotificationKeyIdentifer");
inline constexpr QLatin1String
    kFontDownloadProgressNotificationKeyProgress("kFontDownloadProgressNotificationKeyProgress");
inline constexpr NotificationName
    kFontDownloadCompleteNotification("kFontDownloadCompleteNotification");
inline constexpr QLatin1String
    kFontDownloadCompleteNotificationKeyIdentifer("kFontDownloadCompleteNotificationKeyIdentifer");
inline constexpr NotificationName
    kFontDownloadFailedNotification("kFontDownloadFailedNotification");
inline constexpr QLatin1String
    kFontDownloadFailedNotificationKeyIdentifer("kFontDownloadFailedNotificationKeyIdentifer");

/// Downloads and installs the packages of the fonts in the font list. A download is complete only
/// when it gave a font that loads; a failed one leaves no file. Main thread only.
class FontDownloadManager
{
public:
    static FontDownloadManager &sharedManager();

    /// Does nothing while that font is being downloaded.
    void downloadFontWithUrlIdentifier(const QString &url, const QString &identifier);
    bool isDownloadingWithIdentifier(const QString &identifier) const;

    /// Stays 0 when the server does not tell the size.
    double downloadingProgressWithIdentifier(const QString &identifier) const;

private:
    FontDownloadManager() = default;

    void reportProgress(const QString &identifier, double progress);
    void saveFontWithDataFontIdentifier(const QString &packagePath, const QString &identifier);
    void finish(const QString &identifier, bool succeeded);

    QSet<QString> m_identifiersOfDownloadingFonts;
    QHash<QString, double> m_downloadingProgress;
};

} // namespace ql
