/*
 * Fetches a font package into a temporary file, installs it on a background queue, registers the
 * font and reports the outcome by notification. The path runs from downloadFontWithUrlIdentifier
 * through saveFontWithDataFontIdentifier and install to finish. An identifier stays in the
 * downloading set from the first step to the last, so every branch has to reach finish; one that
 * did not would block that font from being downloaded again.
 */
#include "LocalBooks/Fonts/FontDownloadManager.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/Files/FileDefine.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Network/Downloads/FileDownloader.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QFile>
#include <QRawFont>
#include <QUuid>

#include <algorithm>

namespace ql {

namespace {

// Null also for a listed font without a package path, because install and uninstall derive all
// they write or delete from that path.
QLFontPtr listedFont(const QString &identifier)
{
    const QList<QLFontPtr> fonts = BookReaderSetting::sharedBookReaderSetting().allSupportedFonts();
    const auto font = std::ranges::find(fonts, identifier, &QLFont::fontNo);
    return font == fonts.end() || (*font)->originFontFilePath().isEmpty() ? nullptr : *font;
}

// Removes both the package and the folder it was unpacked into, which has the package's path less
// the extension.
void uninstall(const QLFont &font)
{
    discardPath(font.originFontFilePath());
    discardPath(pathWithoutExtension(font.originFontFilePath()));
}

bool isFontFile(const QString &path)
{
    // QRawFont wants a pixel size to load a font; the value has no bearing on whether the file is
    // valid.
    constexpr double anySize = 12;
    return !path.isEmpty() && QRawFont(path, anySize).isValid();
}

/// The package moves into place last, since its presence is what marks the font as downloaded.
bool install(const QString &packagePath, const QLFont &font)
{
    // Clears what an earlier install left behind. The package has to go as well, since
    // QFile::rename does not overwrite an existing target.
    uninstall(font);
    const QString target = font.originFontFilePath();
    return extractArchive(packagePath, ArchiveFormat::Zip, pathWithoutExtension(target))
           && isFontFile(font.fontFilePath()) && QFile::rename(packagePath, target);
}

} // namespace

FontDownloadManager &FontDownloadManager::sharedManager()
{
    static FontDownloadManager manager;
    return manager;
}

void FontDownloadManager::downloadFontWithUrlIdentifier(const QString &url,
                                                        const QString &identifier)
{
    if (isDownloadingWithIdentifier(identifier))
        return;
    // Dropping the old progress makes a new attempt start at 0 instead of where the last one
    // stopped.
    m_identifiersOfDownloadingFonts.insert(identifier);
    m_downloadingProgress.remove(identifier);

    // A fresh name for each attempt keeps downloads that run side by side from writing to the same
    // file.
    const QString package =
        Home::temporary() + "/font-" + QUuid::createUuid().toString(QUuid::Id128);
    const auto onProgress = [this, identifier](qint64 received, qint64 total) {
        // An unknown size is not above 0 and is skipped, which also avoids dividing by it. The
        // cast is needed: 300 of 1200 gives 0.25, where whole numbers would give 0.
        if (total > 0)
            reportProgress(identifier, double(received) / total);
    };
    FileDownloader::start({QUrl(url), package, onProgress}, qApp,
                          [this, package, identifier](const NetworkError &error) {
                              if (error)
                                  finish(identifier, false);
                              else
                                  saveFontWithDataFontIdentifier(package, identifier);
                          });
}

bool FontDownloadManager::isDownloadingWithIdentifier(const QString &identifier) const
{
    return m_identifiersOfDownloadingFonts.contains(identifier);
}

double FontDownloadManager::downloadingProgressWithIdentifier(const QString &identifier) const
{
    return m_downloadingProgress.value(identifier);
}

void FontDownloadManager::reportProgress(const QString &identifier, double progress)
{
    m_downloadingProgress.insert(identifier, progress);
    NotificationCenter::post(kFontDownloadProgressNotification,
                             {{kFontDownloadProgressNotificationKeyIdentifer, identifier},
                              {kFontDownloadProgressNotificationKeyProgress, progress}});
}

void FontDownloadManager::saveFontWithDataFontIdentifier(const QString &packagePath,
                                                         const QString &identifier)
{
    // Looked up only once the package has arrived; if the list holds no such font, the package is
    // thrown away and the download counts as failed.
    const QLFontPtr font = listedFont(identifier);
    if (!font) {
        discardPath(packagePath);
        finish(identifier, false);
        return;
    }

    // The background job gets its own copy of the font, so it does not read the shared object
    // while other code may be using it.
    WorkQueue::background().run(
        qApp, [packagePath, copy = *font] { return install(packagePath, copy); },
        [this, packagePath, font](bool installed) {
            // Registration is tried only after a successful install, and both must succeed.
            const bool isUsable = installed && BookReaderSetting::registerThirdFont(font);
            if (!isUsable) {
                // The package may still be at its temporary path or already in its final place,
                // depending on which step failed, so both are cleared.
                discardPath(packagePath);
                uninstall(*font);
            }
            // The same value as the identifier, since listedFont matched on it.
            finish(font->fontNo, isUsable);
        });
}

void FontDownloadManager::finish(const QString &identifier, bool succeeded)
{
    // Removed before posting, so that a listener that asks about this font or starts it again is
    // no longer told that it is downloading.
    m_identifiersOfDownloadingFonts.remove(identifier);
    if (succeeded) {
        NotificationCenter::post(kFontDownloadCompleteNotification,
                                 {{kFontDownloadCompleteNotificationKeyIdentifer, identifier}});
    } else {
        NotificationCenter::post(kFontDownloadFailedNotification,
                                 {{kFontDownloadFailedNotificationKeyIdentifer, identifier}});
    }
}

} // namespace ql
