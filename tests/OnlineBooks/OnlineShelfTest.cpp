#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Notifications.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "OnlineBooks/Registration.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Platform/Ui/Screen.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QFile>
#include <QTemporaryDir>

using namespace ql;
using namespace ql::test;

namespace {

const QString accountName = "shared-reader";
const QString accountPassword = "long-enough-1";
constexpr auto serverVariable = "QUILLANE_SHELF_TEST_SERVER";

void signInToTheAccount()
{
    const UserPtr user = call(NetworkService::userLoginWithRequestCompletionBlcok,
                              {.userName = accountName, .password = accountPassword})
                             .resultModel;
    QVERIFY(user);
    user->unId = accountName;
    UserManager2::cacheUser(user);
}

BookPtr detailsOf(qint64 id)
{
    const RecordResult<Book> result = awaitCompletion<RecordResult<Book>>(
        std::bind_front(NetworkService::getBookInfoWithRequestCompletionBlcok,
                        NetworkEntity::Parameters{{"bid", QString::number(id)}}));
    return result.resultModel;
}

/// Fetches the online shelf into this home's shelf, and waits for it to be merged.
[[nodiscard]] bool fetchOnlineShelf()
{
    bool isMerged = false;
    QObject owner;
    NotificationCenter::observe(kOnlineBookShelfUpdatedNotificaton, &owner,
                                [&] { isMerged = true; });
    BookUpdateManager::getOnlineBooks();
    return waitUntil([&] { return isMerged; });
}

struct Position
{
    qsizetype chapter = 0;
    qsizetype character = 0;

    bool operator==(const Position &) const = default;
};

Position positionOf(const BookPtr &book)
{
    return {book->readingChapterIndex, book->readingSubIndex()};
}

/// Reads on to the position and tells the server.
void readTo(const BookPtr &book, Position position, const QDateTime &when)
{
    book->readingChapterIndex = position.chapter;
    book->setReadingSubIndex(position.character);
    book->readingPercent = 0.25;
    book->lastReadDate = when;
    book->save();
    BookUpdateManager::updateOnlineBook(book);
}

/// Waits until the server's entry of the book has the position.
[[nodiscard]] bool serverHolds(qint64 bookId, Position position)
{
    return waitUntil([&] {
        const auto shelf = call(NetworkService::getOnlineBookShelfWithRequestCompletionBlcok);
        return std::ranges::any_of(shelf.resultModel, [&](const OnlineBookInfoPtr &entry) {
            return entry->bkid == QString::number(bookId)
                   && entry->lrc == QString::number(position.chapter)
                   && entry->lrpt == QString::number(position.character);
        });
    });
}

BookPtr shelvedBook(qint64 id)
{
    return QLUserCacheManager::cachedBookWithBookId(QString::number(id));
}

} // namespace

class OnlineShelfTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOnlineBooks(); }

    void twoHomesOfOneAccountShareShelfAndPosition()
    {
        TestServer server;
        server.addBook(3001, 6, 6);
        server.addBook(3002, 4, 4);
        QVERIFY(call(NetworkService::registerWithRequestCompletionBlcok,
                     {.userName = accountName,
                      .password = accountPassword,
                      .emailAddress = "reader@example.org"})
                    .isSucceed);
        signInToTheAccount();

        for (qint64 id : {3001, 3002})
            addOnlineBookToBookShelf(detailsOf(id));
        QVERIFY(waitUntil([&] { return server.requests("adduseronlinebookshelf").size() == 2; }));
        QVERIFY(fetchOnlineShelf());
        // Read a while ago here, so that the other home's reading comes later.
        readTo(shelvedBook(3001), {3, 7}, QDateTime::currentDateTime().addSecs(-60));
        QVERIFY(serverHolds(3001, {3, 7}));

        const QTemporaryDir otherHome;
        qputenv(serverVariable, server.url().toUtf8());
        QVERIFY(runInChildProcess("readsOnInAnotherHome", otherHome.path()));

        QVERIFY(fetchOnlineShelf());
        QCOMPARE(positionOf(shelvedBook(3001)), (Position{5, 2}));
        QCOMPARE(shelvedBook(3002)->readingChapterIndex, 0);
    }

    void readsOnInAnotherHome()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Config::setLocalServerAddress(qEnvironmentVariable(serverVariable));
        QVERIFY(QLUserCacheManager::allCachedBooks().isEmpty());
        signInToTheAccount();

        QVERIFY(fetchOnlineShelf());
        QStringList names;
        for (const BookPtr &book : QLUserCacheManager::allCachedBooks())
            names.append(book->bookName);
        names.sort();
        QCOMPARE(names, (QStringList{"测试书3001", "测试书3002"}));
        QCOMPARE(positionOf(shelvedBook(3001)), (Position{3, 7}));

        readTo(shelvedBook(3001), {5, 2}, QDateTime::currentDateTime());
        QVERIFY(serverHolds(3001, {5, 2}));
    }

    /// On a device that has not shelved it, a partner's book reads from its partner.
    void aPartnerBookComesBackFromTheOnlineShelfWithItsPartner()
    {
        TestServer server;
        server.addBook(3201, 3, 3, "woid: W100001\ncwoid: qy-client-1\ncwochid: qy-channel-1\n");
        server.signInAsGuest();
        addOnlineBookToBookShelf(detailsOf(3201));
        QVERIFY(waitUntil([&] { return server.requests("adduseronlinebookshelf").size() == 1; }));
        QLUserCacheManager::removeBookWithBookId("3201");

        QVERIFY(fetchOnlineShelf());
        QVERIFY(waitUntil([] { return shelvedBook(3201) && shelvedBook(3201)->vct == 3; }));
        const BookPtr book = shelvedBook(3201);
        QCOMPARE(book->cprs(), CopyrightState::Partner);
        QCOMPARE(book->woid, "W100001");
        QCOMPARE(book->cwochid, "qy-channel-1");
        QVERIFY(book->bookSource != BookSourceType::ContentServer);
        QCOMPARE(book->bookSource, defaultBookSource(*book));
    }

    void checksShelfBooksInBatchesAndOffersToFetchRevisedOnes()
    {
        TestServer server;
        server.addBook(3101, 3, 3);
        server.signInAsGuest();
        showScreen(new Screen);

        // Shelved when the server had an older version with another title.
        const BookPtr book = detailsOf(3101);
        book->bookName = "旧书名";
        book->dput = "2020-01-01 08:00:00";
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        bool isListed = false;
        loadChapterListCompletion(
            book, [&](const BookPtr &, const NetworkError &, bool) { isListed = true; });
        QVERIFY(waitUntil([&] { return isListed; }));
        const ChapterPtr chapter = book->chapters.value(0);
        QVERIFY(chapter);
        writeFile(chapter->chapterFilePath(), "旧版的正文");
        // And enough books that were taken down since to need a second batch.
        for (qint64 id = 9001; id <= 9024; ++id) {
            const BookPtr gone = std::make_shared<Book>();
            gone->bid = id;
            gone->bookName = "下架的书";
            QLUserCacheManager::cacheBookWithBookIdBook(gone->bookId(), gone);
        }

        std::optional<bool> reload;
        BookUpdateManager::batchCheckBooksUpdateWithBlock([&](bool changed) { reload = changed; });
        QVERIFY(waitUntil([&] { return reload.has_value(); }));
        QVERIFY(*reload);
        QCOMPARE(book->bookName, "测试书3101");
        const QList<server::Request> batches = server.requests("getDetailbooklist");
        QCOMPARE(batches.size(), 2);
        QCOMPARE(batches[0].text("bids").split(',').size(), 20);
        QCOMPARE(batches[1].text("bids").split(',').size(), 5);

        QVERIFY(waitForText("《测试书3101》的内容有更新，是否重新下载已缓存的章节？"));
        screenshot("shelf-book-revised");
        QVERIFY(clickText("重新下载"));
        QVERIFY(waitUntil([&] {
            return QFile::exists(chapter->chapterFilePath())
                   && QString::fromUtf8(readFile(chapter->chapterFilePath()))
                          .contains("这是第1章的正文。");
        }));

        // Nothing has changed since: no offer, and the shelf need not reload.
        reload.reset();
        BookUpdateManager::batchCheckBooksUpdateWithBlock([&](bool changed) { reload = changed; });
        QVERIFY(waitUntil([&] { return reload.has_value(); }));
        QVERIFY(!*reload);
        settle();
        QVERIFY(!findText("重新下载"));
    }
};

QL_TEST(OnlineShelfTest)
#include "OnlineShelfTest.moc"
