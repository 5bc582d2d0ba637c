#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/FileDownloadInfo.h"

#include <functional>

namespace ql {

class Screen;

/// What the shelf asks of the online books: their downloads and the online shelf. The
/// application fills it once at start; an entry left empty answers as for a book with nothing
/// downloaded and no online shelf, so local books never depend on it.
struct OnlineShelf
{
    static OnlineShelf &shared();

    std::function<bool(Book &)> isAllAvaliableChaperDownloaded;
    std::function<bool(Book &)> isNeedShowOffLineSymbol;
    std::function<FileDownloadInfoPtr(const QString &downloadId)> downloadInfoWithId;
    std::function<void(const BookPtr &)> downloadWholeReadBook;
    /// Queues a whole-read book that is paid for, or asks to buy it over the screen.
    std::function<void(const BookPtr &, Screen *)> buyWholeReadBook;
    std::function<void(const BookPtr &)> addBookToOnlineShelf;
    /// Fetches the online shelf and merges it into the stored books.
    std::function<void()> getOnlineBooks;
    std::function<void()> deleteOnlineBooksToDelete;
    std::function<void()> startUnfinishedDownloads;
};

} // namespace ql
