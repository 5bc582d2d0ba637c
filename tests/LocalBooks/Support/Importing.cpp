/*
 * Imports a file from a scratch folder and finds the resulting books by comparing the cached book
 * ids before and after. The wait for the import must come between the two looks, or the new books
 * could be missed.
 */
#include "LocalBooks/Support/Importing.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Support/Files.h"
#include "Support/Ui.h"

#include <QUrl>

#include <algorithm>

namespace ql::test {

QList<BookPtr> importBooks(const QString &fileName, const QByteArray &content)
{
    const QStringList before = QLUserCacheManager::allBookIds();
    const QString path = writeFile(scratchPath("inbox/" + fileName), content);
    LNFileManager::defaultManager().fileManagerConductWithFilePath(QUrl::fromLocalFile(path));
    if (!waitForImports())
        return {};

    QList<BookPtr> books = QLUserCacheManager::allCachedBooks();
    // A book whose id was cached before the import is dropped, so importing it again gives an
    // empty list, and importBook then gives null.
    books.removeIf([&](const BookPtr &book) { return before.contains(book->bookId()); });
    std::ranges::sort(books, {}, [](const BookPtr &book) { return book->bid; });
    return books;
}

BookPtr importBook(const QString &fileName, const QByteArray &content)
{
    const QList<BookPtr> books = importBooks(fileName, content);
    return books.size() == 1 ? books.first() : nullptr;
}

bool waitForImports()
{
    const QObject receiver;
    bool isIdle = false;
    // The flag is polled, so the callback may come at once or later.
    LNFileManager::defaultManager().whenIdle(&receiver, [&] { isIdle = true; });
    return waitUntil([&] { return isIdle; });
}

} // namespace ql::test
