/*
 * Decides which chapters of an online book may be read or fetched and whether enough of them are
 * on disk, and reads their text. The predicates build on one another: isWholeFileBook separates
 * books held in one file from those held by chapter, and isChapterAvailable underlies
 * isFreeToDownload, which in turn underlies isEveryFreeChapterDownloaded. Other functions put a
 * book on the shelf and merge the server's details into it. Chapter text passes through a cache
 * held by Book that has room for one chapter.
 */
#include "OnlineBooks/OnlineBook.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Text/BookText.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/TextDecoding.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Services/PushService.h"
#include "Shell/QLAppDelegateHelper.h"

#include <algorithm>

namespace ql {

namespace {

/// The extensions of the books that are read as one file.
const QStringList wholeFileExtensions{"epub", "qeb", "cbz", "zip"};

} // namespace

void addOnlineBookToBookShelf(const BookPtr &book)
{
    // The flag and the date are set before caching, so that the stored record carries them. A
    // valid date is kept, and adding a book again does not make it look new.
    book->isTempBook = false;
    if (!book->addToShelfDate.isValid())
        book->addToShelfDate = QDateTime::currentDateTime();
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    Analytics::event("add_book_shelf", book->bookName);
    BookUpdateManager::addBookToOnlineShelf(book);
    subscribeOnPush(*book);
}

void subscribeOnPush(const Book &book)
{
    const QString topic = QLAppDelegateHelper::pushTopicOfBook(book);
    if (!topic.isEmpty())
        PushService::subscribe(topic);
}

void unsubscribeOnPush(const Book &book)
{
    const QString topic = QLAppDelegateHelper::pushTopicOfBook(book);
    if (!topic.isEmpty())
        PushService::unsubscribe(topic);
}

// Overwrites what the server decides and leaves the chapter list and the reading position alone.
// As vct changes without the list, hasPendingChapterUpdate can become true here: 100 listed
// chapters and a new vct of 103 mean that the list has to be loaded again.
void updateWithServerBook(Book &book, const Book &details)
{
    book.bookName = details.bookName;
    book.au = details.au;
    book.sm = details.sm;
    book.coverImageUrl = details.coverImageUrl;
    book.es = details.es;
    book.isc = details.isc;
    book.iswr = details.iswr;
    book.ivippay = details.ivippay;
    // How long the keys obtained in a free period hold.
    book.ifl = details.ifl;
    book.ifld = details.ifld;
    book.vct = details.vct;
    book.vlut = details.vlut;
    book.dput = details.dput;
    book.vid = details.vid;
    book.vn = details.vn;
    book.oid = details.oid;
    book.bton = details.bton;
    // An empty extension must not replace a known one, since isWholeFileBook would then take a
    // one-file book for one read by chapters.
    if (!details.ext.isEmpty())
        book.ext = details.ext;
    // A partner's id that the answer leaves out is kept, since the choice of source rests on it.
    for (auto id : {&Book::heid, &Book::woid, &Book::cheid, &Book::cwoid, &Book::cwochid}) {
        if (!(details.*id).isEmpty())
            book.*id = details.*id;
    }
}

// Only logs and corrects nothing. It reports a vct of 0 or less, and a book with iswr 1 whose
// extension is not among the one-file formats.
void checkPropertyVctAndIswr(const Book &book)
{
    if (book.vct <= 0 || (book.iswr == 1 && !isWholeFileBook(book))) {
        LoggerManager::logBWithErrorCodeErrorBookMessage(
            LogErrorCode::ChapterCountWrong, &book,
            QString("vct为空或者非整本下载书标记为整本下载书;vct:%1;iswr:%2")
                .arg(book.vct)
                .arg(book.iswr));
    }
}

bool hasPendingChapterUpdate(const Book &book)
{
    // A list longer than vct does not count as pending.
    return book.vct > book.chapters.size();
}

bool isWholeFileBook(const Book &book)
{
    // Both conditions must hold. The extension is compared in lower case, so "EPUB" matches.
    return book.iswr == 1 && wholeFileExtensions.contains(book.ext.toLower());
}

bool isChapterAvailable(const Book &book, const Chapter &chapter)
{
    return chapter.isFreeOrPayedChapter() && chapter.canReadChapter(book);
}

bool isFreeToDownload(const Book &book, const Chapter &chapter)
{
    // With iswr 1 the chapter's own state is not asked, whatever the extension.
    return book.iswr == 1 || isChapterAvailable(book, chapter);
}

bool isEveryFreeChapterDownloaded(const Book &book)
{
    // An empty list would satisfy all_of below, and an outdated one could lack free chapters, so
    // neither counts as complete.
    if (book.chapters.isEmpty() || hasPendingChapterUpdate(book))
        return false;
    return std::ranges::all_of(book.chapters.items(), [&](const ChapterPtr &chapter) {
        // Chapters that may not be fetched are passed over and do not hold the result back.
        return !isFreeToDownload(book, *chapter) || chapter->isDownloaded();
    });
}

bool isDownloadedOfChapterIndex(const Book &book, qsizetype chapterIndex)
{
    const ChapterPtr chapter = book.chapters.value(chapterIndex);
    // An index without a chapter gives false.
    return chapter && chapter->isDownloaded();
}

bool isWholeReadBookDownloaded(const Book &book)
{
    return isDownloadedOfChapterIndex(book, 0);
}

bool isAllAvaliableChaperDownloaded(Book &book)
{
    if (book.cprs() == CopyrightState::NoCopyright) {
        qsizetype downloaded = 0;
        for (const ChapterPtr &chapter : book.chapters)
            downloaded += chapter->isDownloaded();
        // Counts files wherever they lie in the list: with 100 permitted, 99 downloaded chapters
        // give false and 100 give true.
        return downloaded >= book.noCopyrightDownloadCount();
    }
    if (isWholeFileBook(book))
        return isWholeReadBookDownloaded(book);
    // Most books have no chapter marked: the shelf then leaves a long list in the store.
    if (book.isAnyChapterMarkedForDownload() == false)
        return false;
    // Keeps a list without any marked chapter from passing as complete merely because nothing in
    // it was missing.
    bool isAnyFlagged = false;
    for (const ChapterPtr &chapter : book.chapters) {
        if (!chapter->needToDownload)
            continue;
        isAnyFlagged = true;
        if (!chapter->isDownloaded())
            return false;
    }
    return isAnyFlagged;
}

bool isNeedShowOffLineSymbol(Book &book)
{
    if (!isAllAvaliableChaperDownloaded(book))
        return false;
    // Looks for two chapters after the current one that can be read offline; they need not be
    // adjacent, and the scan stops at the second. At index 10 it starts with 11. With fewer than
    // two chapters left the result is false.
    qsizetype readable = 0;
    for (qsizetype i = book.readingChapterIndex + 1; i < book.chapters.size() && readable < 2;
         ++i) {
        const Chapter &chapter = *book.chapters.value(i);
        readable += chapter.isFreeOrPayedChapter() && chapter.isDownloaded();
    }
    return readable >= 2;
}

QString textOfChapterFile(const QString &path, AppLanguage language)
{
    // Another server may send GB 18030 or UTF-16, and the file keeps its bytes as they came.
    const QString text = trimmedStringForQuillane(stringFromFile(path));
    if (text.isEmpty())
        return {};
    // Converted whatever its length, as the text of local books is.
    return STTransformer::inScript(text, language);
}

QString onlineBookContentOfChapterIndex(const Book &book, qsizetype chapterIndex)
{
    // The language is part of the cache's key because the text is stored already converted to its
    // script; after a change of language the chapter is read again.
    const AppLanguage language = AppSetting::sharedAppSetting().appLanguage();
    if (const std::optional<BookContentCache> cache = Book::bookContentCache();
        cache && cache->bid == book.bid && cache->chapterIndex == chapterIndex
        && cache->langCode == language)
        return cache->content;

    const ChapterPtr chapter = book.chapters.value(chapterIndex);
    if (!chapter)
        return {};
    const QString text = textOfChapterFile(chapter->chapterFilePath(), language);
    // Empty text is not cached, so a chapter asked for before its file has arrived is read from
    // disk again next time.
    if (!text.isEmpty())
        Book::setBookContentCache(BookContentCache{book.bid, chapterIndex, text, language});
    return text;
}

qsizetype compatVersionSubIndexFromPercentInChapterInChapterIndex(const Book &book,
                                                                  qsizetype chapterIndex,
                                                                  double percent)
{
    const QString text = onlineBookContentOfChapterIndex(book, chapterIndex);
    // percent is a fraction from 0 to 1, and values outside are clamped. 0.5 of 3000 characters
    // gives 1500, while 1 gives 3000, one past the last character. -1 means that there is no text
    // to point into.
    return text.isEmpty() ? -1 : qsizetype(text.size() * std::clamp(percent, 0.0, 1.0));
}

} // namespace ql
