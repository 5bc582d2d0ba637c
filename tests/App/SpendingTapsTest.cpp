#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Network/NetworkService.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Payment/Store/Products.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "ServerSupport/Calls.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QJsonDocument>
#include <QTimer>

#include <numeric>

using namespace ql;
using namespace ql::test;

namespace {

/// How late the server answers what a spending screen shows, and how long a finger rests.
constexpr int lateAnswerMs = 1000;
constexpr int tapMs = 60;

/// Where the second that the server takes to answer begins.
enum class LateFrom {
    /// The request that a tap of the rhythm makes.
    Request,
    /// The first tap, for a request made already, whose answer the caller holds.
    FirstTap,
};

/// Taps at the place in a steady rhythm, as a reader turns pages, while the server answers what is
/// asked under `late` a second after it is asked; the rhythm ends with the `tapsAfter`th tap after
/// that answer. False if nothing was asked.
[[nodiscard]] bool tapInRhythm(TestServer &server, const QStringList &late, LateFrom lateFrom,
                               QPoint place, int apartMs, int tapsAfter)
{
    const auto asked = [&] {
        return std::accumulate(
            late.begin(), late.end(), qsizetype(0),
            [&](qsizetype sum, const QString &name) { return sum + server.requests(name).size(); });
    };
    const auto release = [&] {
        for (const QString &name : late)
            server.releaseAnswers(name);
    };
    for (const QString &name : late)
        server.holdAnswers(name);
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, release);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&, askedBefore = asked()] {
        if (asked() > askedBefore) {
            watch.stop();
            answer.start(lateAnswerMs);
        }
    });
    if (lateFrom == LateFrom::Request)
        watch.start(10);
    else
        answer.start(lateAnswerMs);

    QWidget *window = &AppWindow::shared();
    constexpr int mostTaps = 12;
    for (int tap = 0, after = 0; tap < mostTaps; ++tap) {
        pressNow(window, place);
        QTest::qWait(tapMs);
        releaseNow();
        const bool isAnswered = !watch.isActive() && !answer.isActive();
        if (isAnswered && ++after == tapsAfter)
            break;
        QTest::qWait(apartMs - tapMs);
    }
    const bool wasAnswered = !watch.isActive() && !answer.isActive();
    release();
    return wasAnswered;
}

/// A finger that comes down on the control while it settles shows no pressed state, and its
/// release, once the time has passed, spends nothing either.
[[nodiscard]] bool pressAcrossTheSettleDoesNothing(QPoint place)
{
    QWidget *window = &AppWindow::shared();
    pressNow(window, place);
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    if (std::ranges::any_of(buttons, &QAbstractButton::isDown))
        return false;
    settle();
    releaseNow();
    settle();
    return true;
}

/// A tap in the settle time starts it again, so that a quick rhythm may go on for as long as it
/// likes; in a slow one the tap after the answer is the one that comes soon after the screen.
void rhythms()
{
    QTest::addColumn<int>("apartMs");
    QTest::addColumn<int>("tapsAfter");
    QTest::newRow("0.8 s apart") << 800 << 4;
    QTest::newRow("1.6 s apart") << 1600 << 1;
}

// The payment screen.

/// Three free chapters of one page each, then paid ones of ten coins.
constexpr qint64 paidBookId = 7101;
const QString quote = "downloadcachekey";

qsizetype coinPurchases(const TestServer &server)
{
    return std::ranges::count_if(
        server.requests("downloadbatchcachekey"),
        [](const server::Request &request) { return request.text("pmd") == "amt"; });
}

qint64 coinsOnServer()
{
    std::optional<qint64> coins;
    fetchAccount([&](const NetworkError &error, const AccountState &state) {
        coins = error ? -1 : state.coins;
    });
    return waitUntil([&] { return coins.has_value(); }) ? *coins : -1;
}

QLBaseReaderController &controller()
{
    return *find<BookReaderVC>()->readerModelController();
}

// The partners' order pages.

/// The site offers each of the chapters that the taps may reach.
const QStringList heReadOffers{"/r/200000001/1000004/index.htm", "/r/200000001/1000005/index.htm",
                               "/r/200000001/1000006/index.htm"};
const QString heReadOrder = "/r/p/order.jsp";
const QString heReadRow = "购买本章  0.12元";
const QString woReadChapterText = "/rest/apiread/cnt/contenttext/11";
const QString woReadOrder = "/api/order.action/confirm";

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

/// Whether the place lies on the shown widget, so that the taps were aimed at it.
bool liesOn(const QWidget *widget, QPoint place)
{
    const QWidget *window = &AppWindow::shared();
    return widget && QRect(widget->mapTo(window, QPoint()), widget->size()).contains(place);
}

} // namespace

/// Page taps in rhythm at the reader's page-turn place, over which a screen that spends comes up
/// with its price late, buy nothing; a deliberate tap once the screen has settled buys once.
class SpendingTapsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserDefaults::setValue(kIsFirstEnterReader, true); }
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    void thePaymentScreenTakesNoPageTap_data() { rhythms(); }

    void thePaymentScreenTakesNoPageTap()
    {
        QFETCH(int, apartMs);
        QFETCH(int, tapsAfter);
        Application app;
        app.server.addBook(paidBookId, 5, 3);
        app.server.buyProduct("quillane.coins.600");
        const BookPtr book = call(NetworkService::getBookInfoWithRequestCompletionBlcok,
                                  {{"bid", QString::number(paidBookId)}})
                                 .resultModel;
        QVERIFY(book);
        book->isTempBook = true;
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 2);
        QVERIFY(waitUntil([] {
            return find<BookReaderVC>() && controller().rcCanMenuRespond()
                   && controller().rcChapterIndex() == 2;
        }));
        settle();

        // The first tap turns to the paid chapter, whose price comes a second later.
        const QPoint place(340, 451);
        QVERIFY(tapInRhythm(app.server, {quote}, LateFrom::Request, place, apartMs, tapsAfter));
        QCOMPARE(coinPurchases(app.server), 0);
        QVERIFY(find<ConfirmPaymentVC>());
        screenshotNow("payment-settling");
        QVERIFY(liesOn(findText("确认购买"), place));
        QVERIFY(pressAcrossTheSettleDoesNothing(place));
        QCOMPARE(coinPurchases(app.server), 0);
        QCOMPARE(coinsOnServer(), 600);

        ToastLog toasts;
        click(&AppWindow::shared(), place);
        QVERIFY(toasts.waitFor("购买成功"));
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QVERIFY(waitUntil([] { return controller().rcChapterIndex() == 3; }));
        QCOMPARE(coinPurchases(app.server), 1);
        QCOMPARE(coinsOnServer(), 590);
    }

    void theHeReadOrderSheetTakesNoPageTap_data() { rhythms(); }

    void theHeReadOrderSheetTakesNoPageTap()
    {
        QFETCH(int, apartMs);
        QFETCH(int, tapsAfter);
        Application app;
        const server::PartnerBook *served = server::heReadBook("200000001");
        for (const QString &offer : heReadOffers) {
            app.server.answerWith(offer, json({{"pageType", "order"},
                                               {"marketPrice", "0.12"},
                                               {"orderUrl", heReadOrder + "?bid=200000001"}}));
        }
        app.server.answerWith(heReadOrder,
                              json({{"content", served->paragraphs(4).join("<br/>")}}));
        // A book of its own for each rhythm, so that no chapter is on disk from the one before.
        const BookPtr book = partnerBook(7200 + apartMs, BookSourceType::HeRead);
        book->chargeType = "2";
        open(app, book, 2);
        QVERIFY(waitUntil([&] { return showsChapter(served, 3); }));
        settle();

        // The sheet's first row, above 取消 at the bottom of the window.
        const QPoint place(340, 576);
        QVERIFY(
            tapInRhythm(app.server, heReadOffers, LateFrom::Request, place, apartMs, tapsAfter));
        QVERIFY(waitForText(heReadRow));
        screenshotNow("heread-settling");
        QVERIFY(liesOn(findText(heReadRow), place));
        QVERIFY(pressAcrossTheSettleDoesNothing(place));
        QVERIFY(app.server.requests(heReadOrder).isEmpty());

        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, openingOf(served, 4)); }));
        QCOMPARE(app.server.requests(heReadOrder).size(), 1);
    }

    void theWoReadOrderPageTakesNoPageTap_data() { rhythms(); }

    void theWoReadOrderPageTakesNoPageTap()
    {
        QFETCH(int, apartMs);
        QFETCH(int, tapsAfter);
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        const server::PartnerBook *served = server::woReadBook("W100001");
        open(app, partnerBook(7300 + apartMs, BookSourceType::WoRead), 3);
        QVERIFY(waitForPageText("确认绑定"));
        settle();
        app.server.holdAnswers(woReadChapterText);
        QVERIFY(clickPageText("确认绑定"));
        // Bound, the reader asks for the chapter again, and the service will offer the order.
        const qsizetype asked = app.server.requests(woReadChapterText).size();
        QVERIFY(waitUntil([&] { return app.server.requests(woReadChapterText).size() > asked; }));
        settle();

        const QPoint place(340, 190);
        QVERIFY(tapInRhythm(app.server, {woReadChapterText}, LateFrom::FirstTap, place, apartMs,
                            tapsAfter));
        screenshotNow("woread-settling");
        QVERIFY(waitForPageText("确认订购"));
        QVERIFY(pressAcrossTheSettleDoesNothing(place));
        QVERIFY(app.server.requests(woReadOrder).isEmpty());
        QVERIFY(find<WebVCForThirdStackRoom>());

        // The last tap shows that the others were aimed at the page's 确认订购.
        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil([&] { return showsChapter(served, 4); }));
        QCOMPARE(app.server.requests(woReadOrder).size(), 1);
    }
};

QL_TEST(SpendingTapsTest)
#include "SpendingTapsTest.moc"
