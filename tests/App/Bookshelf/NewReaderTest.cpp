#include "Account/Forms/FieldBox.h"
#include "Account/Login/QuillaneLoginVC.h"
#include "Account/Manager/AccountManager.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "App/Launch/LaunchImageVC.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Core/Clock.h"
#include "Shell/Controls/TextInputs.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "WebStore/Pages/BaseWebVC.h"

#include <QTemporaryDir>

#include <algorithm>

using namespace ql;
using namespace ql::test;

namespace {

const QString giftTitle = QStringLiteral("欢迎使用墨屿阅读");
const QString popupAd = QStringLiteral("弹窗广告");

const QDate firstDay(2026, 3, 2);

/// The recommended books among the shelf's cells on show.
qsizetype recommendedCellsShown()
{
    auto *grid = find<ShelfCollectionView>();
    if (!grid)
        return 0;
    const auto cells = grid->visibleCells();
    return std::ranges::count_if(cells, [](const auto &entry) {
        const auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(entry.second);
        return cell && cell->book() && cell->book()->isRecommendBook;
    });
}

bool asksForPopupAds(const server::Request &request)
{
    return request.text("adtd") == "7";
}

/// Whether the shelf's pop-up ad stays away for a while, as a negative has to be waited for.
bool popupAdStaysAway()
{
    constexpr int whileMs = 1'500;
    return !waitUntil([] { return findText(popupAd) != nullptr; }, whileMs);
}

} // namespace

/// What a reader meets on the first shelf of a new account: the recommended books, the welcome
/// gift, and only then the pop-up ad.
class NewReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::setFixedTime(std::nullopt); }

    // Each of these starts on a home that nobody has signed in on yet.

    void aReaderWhoChoosesInTheNextMinuteGetsRecommendedBooks()
    {
        const QTemporaryDir home;
        QVERIFY(runInChildProcess("chooseInTheNextMinute", home.path()));
    }

    void aSignInAnsweredInTheNextMinuteGoesThroughTheChooser()
    {
        const QTemporaryDir home;
        QVERIFY(runInChildProcess("signInAnsweredInTheNextMinute", home.path()));
    }

    void anAccountMadeTheDayBeforeGetsNone()
    {
        const QTemporaryDir home;
        QVERIFY(runInChildProcess("signInTheDayAfterSigningUp", home.path()));
    }

    /// The account is new when it is made; the minute that the reader spends choosing what they
    /// like to read does not make it old.
    void chooseInTheNextMinute()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Clock::setFixedTime(QDateTime(firstDay, QTime(9, 0, 40)));
        Application app(Application::Start::SignedOut);
        QVERIFY(clickText("游客登录"));
        QVERIFY(clickText("继续游客登录"));
        QVERIFY(waitFor<SexChooseVC>());

        Clock::setFixedTime(QDateTime(firstDay, QTime(9, 1, 5)));
        QVERIFY(clickText("女生小说"));
        QVERIFY(waitUntil([] { return recommendedCellsShown() > 0; }));
        QCOMPARE(app.server.requests("getbooklist").size(), 1);
        QCOMPARE(app.server.requests("getbooklist").first().text("cv"), "xrtjnvp");
    }

    /// The account is made in the minute that the sign-in asks for it; an answer that comes in the
    /// next one, as on a busy machine or a slow network, does not make it old.
    void signInAnsweredInTheNextMinute()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Clock::setFixedTime(QDateTime(firstDay, QTime(9, 0, 59)));
        Application app(Application::Start::SignedOut);
        app.server.holdAnswers("getuserinfo");
        QVERIFY(clickText("游客登录"));
        QVERIFY(clickText("继续游客登录"));
        QVERIFY(waitUntil([&] { return !app.server.requests("getuserinfo").isEmpty(); }));

        Clock::setFixedTime(QDateTime(firstDay, QTime(9, 1, 0)));
        app.server.releaseAnswers("getuserinfo");
        QVERIFY(waitFor<SexChooseVC>());
        QVERIFY(!app.tabBar());
    }

    /// An account made on another day goes straight to the tabs, and its shelf is left alone.
    void signInTheDayAfterSigningUp()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::SignedOut);
        Clock::setFixedTime(QDateTime(firstDay, QTime(20, 0)));
        bool isSignedUp = false;
        UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
            "reader_03", "lantern9", {},
            [&](bool succeeded, const QString &) { isSignedUp = succeeded; });
        QVERIFY(waitUntil([&] { return isSignedUp; }));

        Clock::setFixedTime(QDateTime(firstDay.addDays(1), QTime(8, 0)));
        // Typing goes to the active window, which the offscreen one no longer is here.
        showWindow();
        auto *login = waitFor<QuillaneLoginVC>();
        QVERIFY(login);
        const QList<FieldBox *> fields = widgetsOf<FieldBox>(login->view());
        QCOMPARE(fields.size(), 2);
        typeInto(fields[0]->field(), "reader_03");
        typeInto(fields[1]->field(), "lantern9");
        QVERIFY(clickText("登录"));
        QVERIFY(waitUntil([&] { return app.tabBar() != nullptr; }));
        QVERIFY(!find<SexChooseVC>());
        QVERIFY(
            waitUntil([&] { return !app.server.requests("getuseronlinebookshelfs").isEmpty(); }));
        settle();
        QVERIFY(app.server.requests("getbooklist").isEmpty());
        QCOMPARE(recommendedCellsShown(), 0);
    }

    void thePopupAdWaitsForTheWelcomeGift_data()
    {
        QTest::addColumn<bool>("giftAskedLate");
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("gift asked after the ad came, closed") << true << "关闭";
        QTest::newRow("ad came under the gift, closed") << false << "关闭";
        QTest::newRow("ad came under the gift, tasks and Back") << false << "去做任务";
    }

    /// A reader signed in today, launched again: the gift greets them on the first shelf, and the
    /// pop-up ad, whether it came before the gift was known or while its pop-up was up under the
    /// launch screen, covers nothing of it and shows once the gift's pop-up has gone.
    void thePopupAdWaitsForTheWelcomeGift()
    {
        QFETCH(bool, giftAskedLate);
        QFETCH(QString, leaveBy);
        Application app(Application::Start::Later, {.servesAds = true, .offersNewUserGift = true});
        app.signInAsGuest();
        if (giftAskedLate)
            app.server.holdAnswers("getusertask");
        app.launch();
        // The shelf offers it as it first comes on screen, under the launch screen.
        QVERIFY(waitUntil([&] { return !app.server.requests("getusertask").isEmpty(); }));
        QVERIFY(find<LaunchImageVC>());
        const auto popupAdsCame = [] {
            return !QLUserCacheManager::cachedAdvsForAdvType(AdvType::Popup).isEmpty();
        };
        QVERIFY(waitUntil(popupAdsCame));
        if (giftAskedLate) {
            app.skipLaunchScreen();
            QVERIFY(popupAdStaysAway());
            app.server.releaseAnswers("getusertask");
        } else {
            QVERIFY(waitForText(giftTitle));
            app.skipLaunchScreen();
        }
        QVERIFY(waitForText(giftTitle));
        QVERIFY(popupAdStaysAway());
        screenshot("new-reader-gift");

        QVERIFY(clickText(leaveBy));
        if (leaveBy == "去做任务") {
            QVERIFY(waitFor<CommonWebVC>());
            QVERIFY(popupAdStaysAway());
            key(Qt::Key_Escape);
        }
        QVERIFY(waitForText(popupAd));
        QVERIFY(!findText(giftTitle));
        QCOMPARE(std::ranges::count_if(app.server.requests("adv"), asksForPopupAds), 1);
    }
};

QL_TEST(NewReaderTest)
#include "NewReaderTest.moc"
