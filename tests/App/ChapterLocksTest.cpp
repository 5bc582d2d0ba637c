#include "Account/Manager/AccountManager.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Foundation/Notifications.h"
#include "Network/NetworkService.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Contents/BookCategoryVC.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "ServerSupport/Calls.h"
#include "Shell/Controls/ListView.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

/// Three chapters, of which the first is free; each is one page.
constexpr qint64 bookId = 7001;
const QString bookName = "测试书7001";
constexpr qsizetype lockedChapter = 1;
const QString lockedText = "这是第2章的正文。";

/// The last second of the book's free period, and a moment after its end.
const QDateTime lastSecond(QDate(2016, 5, 4), QTime(23, 59, 59));
const QDateTime afterTheFreePeriod = lastSecond.addSecs(6);
/// A month's membership bought in that last second has ended by then.
const QDateTime afterTheMembership(QDate(2016, 6, 6), QTime(9, 0));

/// What made the chapter readable when it was read first.
enum class Right { FreePeriod, Membership };

/// How the reader comes back to the chapter once that right has ended.
enum class Road { Shelf, Turn, Contents };

BookReaderVC *reader()
{
    return find<BookReaderVC>();
}

QLBaseReaderController &controller()
{
    return *reader()->readerModelController();
}

[[nodiscard]] bool readerIsIdle()
{
    return waitUntil([] { return reader() && controller().rcCanMenuRespond(); });
}

/// Whether a page on show draws the text.
bool showsText(const QString &text)
{
    return findWidget([&text](QWidget *widget) {
               const auto *page = dynamic_cast<BookPageVC *>(widget);
               return page && page->isVisible() && page->pageType == BookPageType::Content
                      && page->contentStr.string().contains(text);
           })
           != nullptr;
}

/// The book as the server describes it.
BookPtr serverBook(qint64 id = bookId)
{
    const BookPtr book =
        call(NetworkService::getBookInfoWithRequestCompletionBlcok, {{"bid", QString::number(id)}})
            .resultModel;
    if (!book)
        qFatal("The test server does not know the book");
    return book;
}

BookPtr shelveFromTheServer()
{
    const BookPtr book = serverBook();
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    return book;
}

[[nodiscard]] bool openAt(Application &app, const BookPtr &book, qsizetype chapterIndex)
{
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, chapterIndex);
    return readerIsIdle() && controller().rcChapterIndex() == chapterIndex;
}

/// A book from the store is offered for the shelf on the way out, and declined.
[[nodiscard]] bool leaveTheReader()
{
    key(Qt::Key_Escape);
    if (!waitUntil([] { return findText("取消") || !reader(); }))
        return false;
    if (QWidget *cancel = findText("取消"))
        click(cancel);
    return waitUntil([] { return !reader(); });
}

/// Reads the locked chapter while the right holds, and leaves the reader there.
[[nodiscard]] bool readWhileTheRightHolds(Application &app, const BookPtr &book)
{
    return openAt(app, book, lockedChapter) && waitUntil([] { return showsText(lockedText); })
           && leaveTheReader();
}

void letTheRightEnd(Application &app, Right right)
{
    Clock::setFixedTime(right == Right::FreePeriod ? afterTheFreePeriod : afterTheMembership);
    // A month on, the guest signs in again and learns that the membership has ended.
    if (right == Right::Membership)
        app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
}

void tapTheShelfsBook()
{
    click(findWidget([](QWidget *widget) {
        const auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(widget);
        return cell && cell->book() && cell->book()->bid == bookId;
    }));
}

[[nodiscard]] bool tapContentsRow(qsizetype row)
{
    auto *contents = waitFor<BookCategoryVC>();
    if (!contents)
        return false;
    settle();
    const QList<ListView *> lists = contents->view()->findChildren<ListView *>();
    const auto list = std::ranges::find_if(lists, &QWidget::isVisible);
    if (list == lists.end())
        return false;
    click((*list)->viewport(), (*list)->rowRect(int(row)).center());
    return true;
}

/// How the book came to the reader.
enum class Shelving {
    /// Onto the shelf from the online shelf, which tells only its id and title.
    Synced,
    /// The same, when that was before its free period began.
    SyncedEarlier,
    /// Not at all: it is read from the store without being shelved.
    NotShelved,
};

BookPtr cachedBook()
{
    return QLUserCacheManager::cachedBookWithBookId(QString::number(bookId));
}

/// Puts the book on the account's online shelf, for the launch to bring it onto this one.
void addToTheOnlineShelf()
{
    const AddOnlineBookRequest entry{.bkid = QString::number(bookId), .bn = bookName, .obt = "0"};
    if (call(NetworkService::addOnlineBookWithRequestCompletionBlcok, entry).error)
        qFatal("The test server refused the online shelf's entry");
}

/// The book in its way onto the device, with what it knows of the free period.
BookPtr bringTheBook(Application &app, Shelving shelving)
{
    app.signInAsGuest();
    switch (shelving) {
    case Shelving::NotShelved: {
        app.launch();
        app.skipLaunchScreen();
        const BookPtr book = serverBook();
        book->isTempBook = true;
        return book;
    }
    case Shelving::SyncedEarlier: {
        const BookPtr book = shelveFromTheServer();
        book->ifl = false;
        book->ifld.clear();
        book->save();
        [[fallthrough]];
    }
    case Shelving::Synced:
        addToTheOnlineShelf();
        app.launch();
        app.skipLaunchScreen();
        if (!waitUntil([] { return cachedBook() && cachedBook()->ifl; }))
            return nullptr;
        return cachedBook();
    }
    return nullptr;
}

/// Comes back to the locked chapter by the road and waits for the purchase screen.
[[nodiscard]] bool comeBackBy(Road road, Application &app, const BookPtr &book)
{
    switch (road) {
    case Road::Shelf:
        tapTheShelfsBook();
        break;
    case Road::Turn:
        if (!openAt(app, book, lockedChapter - 1))
            return false;
        key(Qt::Key_Right);
        break;
    case Road::Contents:
        if (!openAt(app, book, lockedChapter - 1))
            return false;
        click(reader()->view());
        if (!waitFor<QLReaderMenuVC>() || !clickText("章节列表") || !tapContentsRow(lockedChapter))
            return false;
        break;
    }
    return waitFor<ConfirmPaymentVC>() && waitForText("购买章节");
}

} // namespace

/// A chapter that the membership or the book's free period opened, once that right has ended.
class ChapterLocksTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaults::setValue(kIsFirstEnterReader, true);
        Clock::setFixedTime(lastSecond);
        // Each case obtains its chapters afresh.
        QDir(Book::bookDirectoryPathOfBookid(QString::number(bookId))).removeRecursively();
    }

    void cleanup() { Clock::setFixedTime(std::nullopt); }

    void backFromThePurchaseLeavesTheChapterLocked_data()
    {
        QTest::addColumn<Right>("right");
        QTest::addColumn<Road>("road");
        QTest::addColumn<ChapterLockType>("lock");
        for (const auto &[right, lock, name] :
             {std::tuple(Right::FreePeriod, ChapterLockType::FreePeriod, "free period"),
              std::tuple(Right::Membership, ChapterLockType::Vip, "membership")}) {
            for (const auto &[road, roadName] : {std::pair(Road::Shelf, "from the shelf"),
                                                 std::pair(Road::Turn, "turning into it"),
                                                 std::pair(Road::Contents, "from the contents")}) {
                QTest::addRow("%s, %s", name, roadName) << right << road << lock;
            }
        }
    }

    void backFromThePurchaseLeavesTheChapterLocked()
    {
        QFETCH(Right, right);
        QFETCH(Road, road);
        QFETCH(ChapterLockType, lock);
        Application app;
        app.server.addBook(bookId, 3, 1,
                           right == Right::FreePeriod ? "free-until: 2016-05-04" : "");
        if (right == Right::Membership) {
            app.server.buyProduct("quillane.vip.1");
            app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
        }
        const BookPtr book = shelveFromTheServer();
        QVERIFY(readWhileTheRightHolds(app, book));
        QCOMPARE(book->chapters.value(lockedChapter)->lockType, lock);

        letTheRightEnd(app, right);
        const qsizetype asked = app.server.requests("downloadcachekey").size();
        QVERIFY(comeBackBy(road, app, book));
        QCOMPARE(app.server.requests("downloadcachekey").size(), asked + 1);

        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QVERIFY(readerIsIdle());
        settle();
        QVERIFY(!showsText(lockedText));
        const BookPageVC *page = controller().currentBookPageVC();
        QVERIFY(page);
        QCOMPARE(page->chapterIndex, lockedChapter);
        QCOMPARE(page->pageType, BookPageType::Error);
        screenshot("locked-after-back-"
                   + QString(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));

        // The way on and back leads through the purchase again.
        key(Qt::Key_Left);
        QVERIFY(readerIsIdle());
        QCOMPARE(controller().rcChapterIndex(), lockedChapter - 1);
        key(Qt::Key_Right);
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QCOMPARE(app.server.requests("downloadcachekey").size(), asked + 2);
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QVERIFY(readerIsIdle());
        QVERIFY(!showsText(lockedText));
    }

    void aFreePeriodEndsForEveryBook_data()
    {
        QTest::addColumn<Shelving>("shelving");
        QTest::newRow("synced") << Shelving::Synced;
        QTest::newRow("synced before the free period") << Shelving::SyncedEarlier;
        QTest::newRow("not shelved") << Shelving::NotShelved;
    }

    void aFreePeriodEndsForEveryBook()
    {
        QFETCH(Shelving, shelving);
        Application app(Application::Start::Later);
        app.server.addBook(bookId, 3, 1, "free-until: 2016-05-04");
        BookPtr book = bringTheBook(app, shelving);
        QVERIFY(book);
        QCOMPARE(book->ifld, "2016-05-04");
        if (shelving != Shelving::NotShelved) {
            // What the shelf learnt is stored.
            waitForBackgroundWork();
            QLUserCacheManager::removeMemoryCacheBooks();
            book = cachedBook();
            QVERIFY(book->ifl);
            QCOMPARE(book->ifld, "2016-05-04");
        }

        QVERIFY(openAt(app, book, lockedChapter));
        QVERIFY(waitUntil([] { return showsText(lockedText); }));
        QCOMPARE(book->chapters.value(lockedChapter)->lockType, ChapterLockType::FreePeriod);
        QVERIFY(leaveTheReader());

        letTheRightEnd(app, Right::FreePeriod);
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, lockedChapter);
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QVERIFY(waitForText("购买章节"));
    }

    /// The welcome gift's membership is the server's: the client learns of it at once, and a
    /// chapter read on it locks when it ends.
    void aChapterReadOnTheWelcomeMembershipLocksWithIt()
    {
        Application app(Application::Start::Later, {.offersNewUserGift = true});
        bool isSignedIn = false;
        UserManager2::signInByTravellerWithCompletionBlock(
            [&](bool succeeded, const QString &) { isSignedIn = succeeded; });
        QVERIFY(waitUntil([&] { return isSignedIn; }));
        app.launch();
        app.skipLaunchScreen();
        // The gift is offered whenever the shelf comes on screen.
        app.tabBar()->switchToIndex(Tab::Store);
        settle();
        app.tabBar()->switchToIndex(Tab::Bookshelf);
        QVERIFY(waitForText("欢迎使用墨屿阅读"));
        QVERIFY(waitUntil([] { return UserManager2::cachedUser()->isVIPValid(); }));
        QVERIFY(clickText("关闭"));

        // The serial book's fourth chapter is charged, but not to members.
        constexpr qsizetype paidChapter = 3;
        const BookPtr book = serverBook(TestServer::serialBookId);
        book->isTempBook = true;
        QVERIFY(openAt(app, book, paidChapter));
        const ChapterPtr chapter = book->chapters.value(paidChapter);
        QCOMPARE(chapter->lockType, ChapterLockType::Vip);
        QVERIFY(chapter->isDownloaded());
        QVERIFY(leaveTheReader());

        Clock::setFixedTime(lastSecond.addDays(8));
        app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
        QVERIFY(!UserManager2::cachedUser()->isVIPValid());
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, paidChapter);
        QVERIFY(waitFor<ConfirmPaymentVC>());
    }

    /// A membership bought from the purchase screen opens the chapter that it was shown for.
    void aMembershipBoughtOnThePurchaseScreenOpensTheChapter()
    {
        Application app;
        app.server.addBook(bookId, 3, 1, "free-until: 2016-05-04");
        const BookPtr book = shelveFromTheServer();
        QVERIFY(readWhileTheRightHolds(app, book));
        letTheRightEnd(app, Right::FreePeriod);
        QVERIFY(comeBackBy(Road::Shelf, app, book));

        // What the membership screen leaves behind: the server's membership, the user asked for
        // again, and the word that a membership may have been bought.
        app.server.buyProduct("quillane.vip.1");
        app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
        NotificationCenter::post(kUserMayBuyVIPNotification);
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QVERIFY(waitUntil([] { return showsText(lockedText); }));
        QCOMPARE(book->chapters.value(lockedChapter)->lockType, ChapterLockType::Vip);
    }

    /// The chapter files are the machine's, the keys each account's own.
    void aChapterReadByOneAccountIsNotAnothers()
    {
        Application app;
        app.server.addBook(bookId, 3, 1);
        app.server.buyProduct("quillane.vip.1");
        app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
        QVERIFY(readWhileTheRightHolds(app, shelveFromTheServer()));

        app.signInAsGuest();
        const qsizetype asked = app.server.requests("downloadcachekey").size();
        QVERIFY(openAt(app, shelveFromTheServer(), lockedChapter - 1));
        key(Qt::Key_Right);
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QCOMPARE(app.server.requests("downloadcachekey").size(), asked + 1);
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QVERIFY(readerIsIdle());
        QVERIFY(!showsText(lockedText));
    }

    /// Bought with coins after the free period, the chapter is the reader's for good, also
    /// without a network.
    void aChapterBoughtAfterTheFreePeriodReadsOffline()
    {
        Application app;
        app.server.addBook(bookId, 3, 1, "free-until: 2016-05-04");
        app.server.buyProduct("quillane.coins.600");
        const BookPtr book = shelveFromTheServer();
        QVERIFY(readWhileTheRightHolds(app, book));

        letTheRightEnd(app, Right::FreePeriod);
        ToastLog toasts;
        QVERIFY(comeBackBy(Road::Shelf, app, book));
        QVERIFY(clickText("确认购买"));
        QVERIFY(toasts.waitFor("购买成功"));
        QVERIFY(waitUntil([] { return showsText(lockedText); }));
        QCOMPARE(book->chapters.value(lockedChapter)->lockType, ChapterLockType::Bought);
        QVERIFY(leaveTheReader());

        app.server.stop();
        const qsizetype asked = app.server.requests("downloadcachekey").size();
        tapTheShelfsBook();
        QVERIFY(waitUntil([] { return showsText(lockedText); }));
        QVERIFY(!find<ConfirmPaymentVC>());
        QCOMPARE(app.server.requests("downloadcachekey").size(), asked);
    }
};

QL_TEST(ChapterLocksTest)
#include "ChapterLocksTest.moc"
