#include "OnlineBooks/Shelf/BookUpdateManager.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/CacheManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "Network/NetworkService.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QCoreApplication>
#include <QFile>

// The online shelf is a list of entries on the server, one for each online book of the user's
// shelf, with the reading position. This side keeps the entries it knows under the user's table.

namespace ql::BookUpdateManager {

namespace {

const QString onlineBooksKey = QStringLiteral("kOnlineBookCacheKey");
const QString toDeleteKey = QStringLiteral("kOnlineBookToDeleteCacheKey");
constexpr qsizetype detailBatch = 20;

using Entries = QList<OnlineBookInfoPtr>;

Entries storedEntries()
{
    return CacheManager::userValue<Entries>(onlineBooksKey);
}

void storeEntries(const Entries &entries)
{
    CacheManager::cacheObjectIntoUserTableForKey(entries, onlineBooksKey);
}

OnlineBookInfoPtr entryOf(const Book &book)
{
    for (const OnlineBookInfoPtr &entry : storedEntries()) {
        if (book.isEqual(*entry))
            return entry;
    }
    return nullptr;
}

QString percentText(double share)
{
    return QString::number(share, 'f', 4);
}

/// The reading position as the entries hold it: the chapter's index and title, the character in
/// it and the share of the chapter.
struct Position
{
    QString lrc, lrbk, lrpt, lrp;
};

Position positionOf(Book &book)
{
    const ChapterPtr chapter = book.chapters.value(book.readingChapterIndex);
    return {QString::number(book.readingChapterIndex), chapter ? chapter->vn : QString(),
            QString::number(book.readingSubIndex()), percentText(book.readingPercent)};
}

QString now()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
}

/// Takes the server's position into a book that this device has not read further.
void takePosition(Book &book, const OnlineBookInfo &entry)
{
    const QDateTime readThere = QDateTime::fromString(entry.lrt, "yyyy-MM-dd HH:mm:ss");
    if (!readThere.isValid() || (book.lastReadDate.isValid() && book.lastReadDate >= readThere))
        return;
    book.readingChapterIndex = std::max<qsizetype>(entry.lrc.toLongLong(), 0);
    book.setReadingSubIndex(entry.lrpt.toLongLong());
    book.readingPercent = entry.lrp.toDouble();
    book.lastReadDate = readThere;
}

BookPtr bookOfEntry(const OnlineBookInfo &entry)
{
    auto book = std::make_shared<Book>();
    book->bid = entry.bkid.toLongLong();
    book->bookName = entry.bn;
    book->coverImageUrl = entry.fm;
    book->ext = "txt";
    book->addToShelfDate = QDateTime::currentDateTime();
    return book;
}

void merge(const Entries &entries)
{
    for (const OnlineBookInfoPtr &entry : entries) {
        if (QLUserCacheManager::isExistsBookIdToDelete(entry->bkid))
            continue;
        BookPtr book = QLUserCacheManager::cachedBookWithBookId(entry->bkid);
        if (!book)
            book = bookOfEntry(*entry);
        takePosition(*book, *entry);
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    }
}

/// A book made from an entry learns from its details whether it is a partner's, and then reads
/// from a partner rather than from the content server. A source chosen before is kept.
void takeSourceOfDetails(Book &book, const Book &details)
{
    if (book.cprs() == details.cprs() || book.bookSource != BookSourceType::ContentServer)
        return;
    book.setCprs(details.cprs());
    book.bookSource = defaultBookSource(book);
}

/// Fetches the details of the shelf's online books that lack them.
void completeDetails(const Entries &entries)
{
    QStringList ids;
    for (const OnlineBookInfoPtr &entry : entries) {
        const BookPtr book = QLUserCacheManager::cachedBookWithBookId(entry->bkid);
        if (book && book->vct == 0)
            ids.append(entry->bkid);
    }
    if (ids.isEmpty())
        return;
    NetworkService::getDetailBookListWithRequestCompletionBlock(
        ids.mid(0, detailBatch), [](const NetworkError &error, const ListResult<Book> &result) {
            if (error || !result.isSucceed)
                return;
            for (const BookPtr &details : result.resultModel) {
                const BookPtr book = QLUserCacheManager::cachedBookWithBookId(details->bookId());
                if (!book)
                    continue;
                updateWithServerBook(*book, *details);
                takeSourceOfDetails(*book, *details);
                book->save();
            }
            NotificationCenter::post(kOnlineBookShelfUpdatedNotificaton);
        });
}

bool isShelvedOnlineBook(const Book &book)
{
    return !book.isLocalFile && !book.isTempBook && book.bookSource == BookSourceType::ContentServer
           && book.bid.value_or(0) > 0;
}

/// The server has revised the text of chapters that are on the device.
bool isRevised(Book &book, const Book &details)
{
    if (book.dput.isEmpty() || details.dput.isEmpty() || details.dput == book.dput)
        return false;
    return std::ranges::any_of(book.chapters,
                               [](const ChapterPtr &chapter) { return chapter->isDownloaded(); });
}

/// What the shelf shows of a book, which a new version of the details may change.
bool showsDifferently(const Book &before, const Book &after)
{
    return before.bookName != after.bookName || before.coverImageUrl != after.coverImageUrl
           || before.vct != after.vct || before.vlut != after.vlut || before.es != after.es;
}

/// Drops the downloaded files of the book's chapters and fetches them again.
void downloadAgain(const BookPtr &book)
{
    QList<ChapterPtr> downloaded;
    for (const ChapterPtr &chapter : book->chapters) {
        if (chapter->isDownloaded() && QFile::remove(chapter->chapterFilePath()))
            downloaded.append(chapter);
    }
    if (!downloaded.isEmpty())
        BookDownloadManager::instance().downloadChaptersOfBook(book, downloaded);
}

void offerToDownloadAgain(const QList<BookPtr> &books)
{
    const QString message =
        books.size() == 1
            ? QString("《%1》的内容有更新，是否重新下载已缓存的章节？").arg(books.first()->bookName)
            : QString("《%1》等%2本书的内容有更新，是否重新下载已缓存的章节？")
                  .arg(books.first()->bookName)
                  .arg(books.size());
    ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        message, "重新下载", "以后再说", "书籍更新", [books](ViewUtils::AlertButton button) {
            if (button != ViewUtils::AlertButton::Confirm)
                return;
            for (const BookPtr &book : books)
                downloadAgain(book);
            ViewUtils::showToast("已加入下载队列");
        });
}

/// One run of batchCheckBooksUpdateWithBlock(), over all its batches.
struct UpdateCheck
{
    std::function<void(bool changed)> completion;
    bool changed = false;
    QList<BookPtr> revised;
};

void finishCheck(const UpdateCheck &check)
{
    if (!check.revised.isEmpty())
        offerToDownloadAgain(check.revised);
    if (check.completion)
        check.completion(check.changed);
}

void takeDetails(const QList<BookPtr> &detailList, UpdateCheck &check)
{
    for (const BookPtr &details : detailList) {
        const BookPtr book = QLUserCacheManager::cachedBookWithBookId(details->bookId());
        if (!book)
            continue;
        if (isRevised(*book, *details))
            check.revised.append(book);
        const bool showsOther = showsDifferently(*book, *details);
        const bool freesOther = book->ifl != details->ifl || book->ifld != details->ifld;
        const QString oldUpdate = book->dput;
        updateWithServerBook(*book, *details);
        if (showsOther || freesOther || oldUpdate != book->dput) {
            check.changed = check.changed || showsOther;
            book->save();
        }
    }
}

/// Asks for the details of the books from `first` on, a batch at a time. A batch that fails is
/// skipped: the next check asks again.
void checkDetailsFrom(const QStringList &ids, qsizetype first,
                      const std::shared_ptr<UpdateCheck> &check)
{
    if (first >= ids.size()) {
        finishCheck(*check);
        return;
    }
    NetworkService::getDetailBookListWithRequestCompletionBlock(
        ids.mid(first, detailBatch),
        [ids, first, check](const NetworkError &error, const ListResult<Book> &result) {
            if (!error && result.isSucceed)
                takeDetails(result.resultModel, *check);
            checkDetailsFrom(ids, first + detailBatch, check);
        });
}

} // namespace

void instance()
{
    static QObject *const follower = [] {
        auto *object = new QObject(qApp);
        NotificationCenter::observe(kApplicationWillEnterForegroundNotification, object, [] {
            deleteOnlineBooksToDelete();
            getOnlineBooks();
        });
        return object;
    }();
    Q_UNUSED(follower);
}

void getOnlineBooks()
{
    if (!UserManager2::cachedUser())
        return;
    NetworkService::getOnlineBookShelfWithRequestCompletionBlcok(
        [](const NetworkError &error, const ListResult<OnlineBookInfo> &result) {
            if (error || !result.isSucceed)
                return;
            storeEntries(result.resultModel);
            merge(result.resultModel);
            NotificationCenter::post(result.resultModel.isEmpty()
                                         ? kOnlineBookShelfNOBooksNotificaton
                                         : kOnlineBookShelfUpdatedNotificaton);
            completeDetails(result.resultModel);
        });
}

void addBookToOnlineShelf(const BookPtr &book)
{
    const Position position = positionOf(*book);
    const AddOnlineBookRequest request{.bkid = book->bookId(),
                                       .bn = book->bookName,
                                       .fm = book->coverImageUrl,
                                       .obt = "0",
                                       .lrbk = position.lrbk,
                                       .lrc = position.lrc,
                                       .lrp = position.lrp,
                                       .lrpt = position.lrpt,
                                       .lrt = now(),
                                       .lvut = book->vlut};
    NetworkService::addOnlineBookWithRequestCompletionBlcok(
        request, [book](const NetworkError &error, const TextResult &result) {
            if (error || !result.isSucceed || result.resultModel.isEmpty())
                return;
            Entries entries = storedEntries();
            auto entry = std::make_shared<OnlineBookInfo>();
            entry->bsid = result.resultModel;
            entry->bkid = book->bookId();
            entry->bn = book->bookName;
            entry->fm = book->coverImageUrl;
            entries.removeIf(
                [&](const OnlineBookInfoPtr &other) { return other->bkid == entry->bkid; });
            entries.append(entry);
            storeEntries(entries);
        });
}

void updateOnlineBook(const BookPtr &book)
{
    const OnlineBookInfoPtr entry = entryOf(*book);
    if (!entry) {
        addBookToOnlineShelf(book);
        return;
    }
    const Position position = positionOf(*book);
    const UpdateOnlineBookRequest request{.bsid = entry->bsid,
                                          .lrbk = position.lrbk,
                                          .lrc = position.lrc,
                                          .lrp = position.lrp,
                                          .lrpt = position.lrpt,
                                          .lrt = now(),
                                          .lvut = book->vlut};
    NetworkService::updateOnlineBookWithRequestCompletionBlcok(request, {});
}

void deleteOnlineBookCompleteBlock(
    const BookPtr &book, std::function<void(const NetworkError &error, bool succeeded)> completion)
{
    const OnlineBookInfoPtr entry = entryOf(*book);
    if (!entry) {
        if (completion)
            completion({}, true);
        return;
    }
    QLUserCacheManager::cacheBookIdToDelete(book->bookId());
    NetworkService::deleteOnlineBookWithRequestCompletionBlcok(
        entry->bsid, [book, completion](const NetworkError &error, const NetworkResult &result) {
            if (!error && result.isSucceed) {
                QLUserCacheManager::removeBookIdToDelete(book->bookId());
                Entries entries = storedEntries();
                entries.removeIf([&](const OnlineBookInfoPtr &e) { return book->isEqual(*e); });
                storeEntries(entries);
            }
            if (completion)
                completion(error, !error && result.isSucceed);
        });
}

void deleteOnlineBooksToDelete()
{
    for (const QString &id : QLUserCacheManager::cachedBookIdsToDelete()) {
        auto book = std::make_shared<Book>();
        book->bid = id.toLongLong();
        deleteOnlineBookCompleteBlock(book, {});
    }
}

void batchCheckBooksUpdateWithBlock(std::function<void(bool changed)> completion)
{
    QStringList ids;
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (isShelvedOnlineBook(*book))
            ids.append(book->bookId());
    }
    auto check = std::make_shared<UpdateCheck>();
    check->completion = std::move(completion);
    checkDetailsFrom(ids, 0, check);
}

} // namespace ql::BookUpdateManager
