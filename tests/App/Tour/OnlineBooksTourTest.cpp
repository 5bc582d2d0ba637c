/*
 * Runs the app against its test server and follows books whose chapters come from that server.
 * Each test puts a book into the user cache first, opens it through the tab bar at a zero-based
 * chapter index, and waits until the reader's controller reports that it can respond before
 * reading any position from it. One test walks past the last permitted chapter to the end page and
 * back. Another lets a membership run out between two openings of the same chapter. The last one
 * checks the position that is sent to the server when the reader is left.
 */
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Foundation/Log/Log.h"
#include "Foundation/Log/LoggerManager.h"
#include "OnlineBooks/Reading/NoCopywriteLastPageView.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/ErrorLog.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

constexpr qint64 bookId = 5001;
// A count, while the reader works with zero-based indexes: with 2 permitted chapters the last
// readable index is permitted - 1 = 1, and index 2 is the first one out of reach.
constexpr qint64 permitted = 2;

/// A shelved book of the server's of which only the first chapters may be read here.
BookPtr shelveWithoutRights(const QString &category)
{
    auto book = std::make_shared<Book>();
    book->bid = bookId;
    book->bookName = "测试书5001";
    book->ext = "txt";
    book->vct = 6;
    book->bton = category;
    book->setCprs(CopyrightState::NoCopyright);
    book->setNoCopyrightDownloadCount(permitted);
    // The book has to be complete before it goes into the cache, so the rights and the category
    // are set above this call.
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    return book;
}

// An ad view that is present but collapsed to height 0 does not count, so a search with this
// predicate finds nothing in that case.
bool isAd(QWidget *widget)
{
    return widget->objectName() == "lastPageAd" && widget->height() > 0;
}

// Looked up afresh on each call, because the tests close the reader and some open it again; a
// stored pointer could outlive its screen.
BookReaderVC *reader()
{
    return find<BookReaderVC>();
}

// Dereferences without a check, so call it only after a wait for BookReaderVC has succeeded.
QLBaseReaderController &controller()
{
    return *reader()->readerModelController();
}

} // namespace

class OnlineBooksTourTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and before each data row, so every run starts
    // with this flag set, whatever the run before it left behind.
    void init() { UserDefaults::setValue(kIsFirstEnterReader, true); }

    void endsWhereTheRightsEnd_data()
    {
        // The two rows vary the ad and the category together. The first expects an ad and no log
        // message about the category, the second no ad and exactly one message.
        QTest::addColumn<bool>("servesAds");
        QTest::addColumn<QString>("category");
        QTest::newRow("with an ad") << true << "其他";
        QTest::newRow("no ads, no category") << false << "";
    }

    void endsWhereTheRightsEnd()
    {
        QFETCH(bool, servesAds);
        QFETCH(QString, category);
        Application app(Application::Start::Guest, {.servesAds = servesAds});
        // Registers the book under the same id and with the same 6 chapters that the local copy
        // carries, so the reader finds more chapters on the server than it may show.
        app.server.addBook(bookId, 6, 6);
        const BookPtr book = shelveWithoutRights(category);

        // Opens at index 1, the last permitted chapter, so that a single key press is enough to
        // reach the limit.
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, permitted - 1);
        QVERIFY(waitFor<BookReaderVC>());
        QVERIFY(waitUntil([] { return controller().rcCanMenuRespond(); }));
        QCOMPARE(controller().rcChapterIndex(), permitted - 1);

        // Turning on from the last chapter that may be read leads to the end page, not further.
        key(Qt::Key_Right);
        QVERIFY(waitFor<NoCopywriteLastPageVC>());
        QVERIFY(waitForText("后续章节暂无阅读版权"));
        QVERIFY(waitForText("猜你喜欢"));
        // The request may arrive after the page's text is on show, hence the polling. Any matching
        // request will do, since others of the same name may carry a different adtd.
        QVERIFY(waitUntil([&] {
            return std::ranges::any_of(app.server.requests("adv"), [](const auto &request) {
                return request.text("adtd") == "9";
            });
        }));
        // A missing ad cannot be waited for, so the screen is left to come to rest before presence
        // or absence is judged. Checking at once could pass the row without ads too early.
        settle();
        QCOMPARE(findWidget(isAd) != nullptr, servesAds);
        screenshot(QString("online-end-page-%1").arg(servesAds ? "ad" : "plain"));
        resizeWindow({320, 480});
        screenshot(QString("online-end-page-narrow-%1").arg(servesAds ? "ad" : "plain"));
        // Back to the size used before the narrow picture, so that the clicks below meet the usual
        // layout.
        resizeWindow({375, 667});
        // filter() keeps the messages containing the text, so its size is the number of complaints
        // about the category: 0 for 其他 and exactly 1 for the empty one. A message logged twice
        // fails the test.
        QCOMPARE(loggedMessages(LogErrorCode::CategoryMissing).filter("bton为空").size(),
                 category.isEmpty() ? 1 : 0);

        // A book of the same category opens its page over the end page.
        NoCopywriteLastPageVC *endPage = find<NoCopywriteLastPageVC>();
        click(findWidget([](QWidget *widget) { return widget->objectName() == "mayLikeBook"; }));
        QVERIFY(waitUntil([&] { return endPage->navigationController()->topScreen() != endPage; }));
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return endPage->navigationController()->topScreen() == endPage; }));

        // Back in the reader, the last page that may be read is on show.
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<NoCopywriteLastPageVC>(); }));
        QVERIFY(waitUntil([] { return controller().rcCanMenuRespond(); }));
        QCOMPARE(controller().rcChapterIndex(), permitted - 1);
        // Index 2 is the first chapter without rights. Turning the page and coming back must not
        // have fetched it.
        QVERIFY(!book->chapters.value(permitted)->isDownloaded());
    }

    /// A chapter read through a membership is on the device, but once the membership has ended
    /// it is asked for again, and the server's price is offered.
    void aChapterReadAsAMemberLocksWhenTheMembershipEnds()
    {
        // Sixty days back, a membership bought now is valid; at the real time it has run out. The
        // two isVIPValid() checks confirm both halves.
        Clock::setFixedTime(QDateTime::currentDateTime().addDays(-60));
        // QVERIFY and QCOMPARE return from the function on failure. The guard gives the clock back
        // on those paths too, so the fixed time cannot leak into later tests.
        const auto clockBack = qScopeGuard([] { Clock::setFixedTime(std::nullopt); });
        Application app;
        app.server.buyProduct("quillane.vip.1");
        // Signing in after the purchase gives the cached user the membership; the check on the
        // next line relies on this order.
        app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
        QVERIFY(UserManager2::cachedUser()->isVIPValid());
        auto book = std::make_shared<Book>();
        book->bid = TestServer::serialBookId;
        book->bookName = "灯塔来信";
        book->ext = "txt";
        book->vct = 8;
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);

        constexpr qsizetype paidChapter = 3;
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, paidChapter);
        QVERIFY(waitFor<BookReaderVC>());
        QVERIFY(waitUntil([] { return controller().rcCanMenuRespond(); }));
        QCOMPARE(controller().rcChapterIndex(), paidChapter);
        const ChapterPtr chapter = book->chapters.value(paidChapter);
        QCOMPARE(chapter->lockType, ChapterLockType::Vip);
        // The chapter is locked for members and yet stored on the device. That is the state the
        // second half needs, where a stored copy alone must not open it.
        QVERIFY(chapter->isDownloaded());
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));

        Clock::setFixedTime(std::nullopt);
        // The second sign-in replaces the user that was cached while the membership still ran.
        app.server.signInAsGuest(UUIDHandler::uniqueIdfa());
        QVERIFY(!UserManager2::cachedUser()->isVIPValid());
        // The first opening may already have made such requests, so the count is taken here and
        // compared as a difference: exactly one more is expected.
        const qsizetype asked = app.server.requests("downloadcachekey").size();
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, paidChapter);
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QCOMPARE(app.server.requests("downloadcachekey").size(), asked + 1);
        screenshot("online-membership-ended");
    }

    /// Another device of the account takes up the reading where this one left it.
    void leavingTheReaderSendsThePositionToTheOnlineShelf()
    {
        Application app;
        app.server.addBook(bookId, 6, 6);
        auto book = std::make_shared<Book>();
        book->bid = bookId;
        book->bookName = "测试书5001";
        book->ext = "txt";
        book->vct = 6;
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        BookUpdateManager::addBookToOnlineShelf(book);
        // The server must know the book on the online shelf before the reader is opened, so that
        // the later position update has an entry to refer to.
        QVERIFY(
            waitUntil([&] { return !app.server.requests("adduseronlinebookshelf").isEmpty(); }));
        settle();

        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 2);
        QVERIFY(waitFor<BookReaderVC>());
        QVERIFY(waitUntil([] { return controller().rcCanMenuRespond(); }));
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
        // Only the newest update counts, as earlier ones may carry another position. The book was
        // opened at index 2 and no page was turned, so lrc must be the text 2.
        QVERIFY(waitUntil([&] {
            const auto updates = app.server.requests("updateuseronlinebookshelf");
            return !updates.isEmpty() && updates.last().text("lrc") == "2";
        }));
    }
};

QL_TEST(OnlineBooksTourTest)
#include "OnlineBooksTourTest.moc"
