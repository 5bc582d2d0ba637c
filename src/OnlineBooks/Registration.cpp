#include "OnlineBooks/Registration.h"

#include "Foundation/Books/BookProviders.h"
#include "Foundation/Record/RecordType.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/PartnerChapters.h"
#include "OnlineBooks/Reading/QLOnlineReaderController.h"
#include "PageEngine/Controllers/ReaderControllerRegistry.h"
#include "Payment/ChapterPurchase.h"

#include <QCoreApplication>

namespace ql {

void registerOnlineBooks()
{
    RecordRegistry::add<WoReadChapter, HeReadChapter>();

    BookProviders &providers = BookProviders::shared();
    providers.onlineBookContentOfChapterIndex = onlineBookContentOfChapterIndex;
    providers.compatVersionSubIndexFromPercentInChapterInChapterIndex =
        compatVersionSubIndexFromPercentInChapterInChapterIndex;
    providers.deleteAllDownloadingChaptersOfBook = [](const Book &book) {
        BookDownloadManager::instance().deleteAllDownloadingChaptersOfBook(book);
    };
    registerContentServerChapterPages();

    ReaderControllerRegistry::add<QLOnlineReaderController>(ReaderKind::Online);

    NotificationCenter::observe(
        kChapterSubscribeResultNotification, qApp, [](const Notification &result) {
            const BookPtr book = subscribedBook(result);
            const QList<ChapterPtr> chapters = subscribedChapters(result);
            if (!book || chapters.isEmpty())
                return;
            if (book->isTempBook && book->iswr == 1)
                addOnlineBookToBookShelf(book);
            BookDownloadManager::instance().downloadChaptersOfBook(book, chapters);
        });
}

} // namespace ql
