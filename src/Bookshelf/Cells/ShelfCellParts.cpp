/*
 * Answers what the shelf's cells ask about a book and carries download reports to their overlays.
 * A report comes in by notification, and followDownloadProgress() queues it for the cell's
 * `apply`. showDownloadProgress() filters a report by book and turns its rate into the overlay's
 * progress, or into its end.
 */
#include "Bookshelf/Cells/ShelfCellParts.h"

#include "Bookshelf/Grid/CircleProgressView.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/OnlineBook.h"

#include <QFileInfo>
#include <QTimer>
#include <QWidget>

namespace ql {

bool isDownloadOfBook(const FileDownloadInfo &info, const Book &book)
{
    // The "_" keeps apart ids that begin alike: book 12 takes "12_7" but not "123_7".
    return info.downloadId.startsWith(book.bookId() + '_');
}

bool hasPendingUpdate(const Book &book)
{
    // A missing date on either side means no update, and so do equal dates.
    return book.localChapterUpdateDate.isValid() && book.serverChapterUpdateDate.isValid()
           && book.localChapterUpdateDate < book.serverChapterUpdateDate;
}

QString readingLineOfBook(const Book &book)
{
    if (!book.lastReadDate.isValid())
        return localized("尚未阅读");
    // The index counts from zero, so 0 reads as chapter 1.
    return localized("阅读至第%1章").arg(book.readingChapterIndex + 1);
}

bool needsDownloadOverlay(Book &book)
{
    if (book.iswr != 1 || book.ext == "txt")
        return false;
    return !isAllAvaliableChaperDownloaded(book);
}

QString coverTypeOfPath(const QString &path)
{
    // The name's own ending: a dot in a folder's name says nothing of the file.
    return QFileInfo(path).suffix().toUpper();
}

QString coverTypeOfBook(const Book &book)
{
    return coverTypeOfPath(book.importedFilePath());
}

void followDownloadProgress(QWidget *cell, std::function<BookPtr()> book,
                            std::function<void(const FileDownloadInfoPtr &)> apply)
{
    NotificationCenter::observe(
        kFileDownloadProgressChangedNotification, cell,
        [cell, book = std::move(book), apply = std::move(apply)](const Notification &notification) {
            if (!book())
                return;
            const auto info = notification.userInfo.value("result").value<FileDownloadInfoPtr>();
            // With `cell` as context the call is dropped if the cell is destroyed first. The cell
            // may show another book by the time it runs, so `apply` has to match the report to the
            // book again.
            QTimer::singleShot(0, cell, [apply, info] { apply(info); });
        });
}

void showDownloadProgress(CircleProgressView &overlay, const FileDownloadInfoPtr &info,
                          const BookPtr &book, const std::function<void()> &finished)
{
    if (!info) {
        overlay.updateProgress(0);
        return;
    }
    if (!book || !isDownloadOfBook(*info, *book))
        return;
    const double progress = shownProgressOfRate(info->percentRate);
    // An exact comparison: a value just under 1 still counts as running.
    if (progress == 1) {
        overlay.hide();
        finished();
        return;
    }
    overlay.updateProgress(progress);
}

} // namespace ql
