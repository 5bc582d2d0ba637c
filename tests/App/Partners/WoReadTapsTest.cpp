#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Platform/Ui/Animator.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

namespace {

const QString chapterText = "/rest/apiread/cnt/contenttext/11";
const QString orderConfirmation = "/api/order.action/confirm";
/// The first chapter that is not free.
constexpr int paidChapter = 4;

qsizetype requestsForChapter(const Application &app, int number)
{
    const QList<server::Request> requests = app.server.requests(chapterText);
    return std::ranges::count_if(requests, [number](const server::Request &request) {
        return request.text("chapterseno") == QString::number(number);
    });
}

const server::PartnerBook *servedBook()
{
    return server::woReadBook("W100001");
}

/// Opens the book on its second chapter, and goes on to the third by the menu's 下一章 while the
/// service keeps every chapter's text waiting: the fourth, which the reader then asks for by
/// itself, is on its way. The menu stays open. The book's id is the test's own, since the chapters
/// that it reads stay in the home.
[[nodiscard]] bool readThirdChapterWhileTheFourthIsOnItsWay(Application &app, qint64 bookId)
{
    open(app, partnerBook(bookId, BookSourceType::WoRead), 1);
    if (!waitUntil([] { return showsChapter(servedBook(), 2); })
        || !waitUntil([&] { return requestsForChapter(app, 3) == 1; }))
        return false;
    settle();
    app.server.holdAnswers(chapterText);
    if (!openReaderMenu() || !clickText("下一章"))
        return false;
    return waitUntil([] { return showsChapter(servedBook(), 3); })
           && waitUntil([&] { return requestsForChapter(app, paidChapter) == 1; });
}

/// Quick taps that a jump's indicator does not catch yet.
void tapQuickly(QWidget *window, QPoint place, int taps)
{
    for (int tap = 0; tap < taps; ++tap) {
        pressNow(window, place);
        releaseNow();
        QTest::qWait(120);
    }
}

} // namespace

/// The service answers a paid chapter with its binding page or its order page; taps in a row
/// while the chapter is on its way must neither ask again nor act on the page that comes up.
class WoReadTapsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Config::setForThisRun("carrierName", QStringLiteral("中国联通")); }
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    void asksOnceForAChapterOnItsWay_data()
    {
        QTest::addColumn<bool>("byTheMenu");
        QTest::addColumn<qint64>("bookId");
        QTest::newRow("下一章") << true << qint64(2101);
        QTest::newRow("turning the page") << false << qint64(2102);
    }

    void asksOnceForAChapterOnItsWay()
    {
        QFETCH(bool, byTheMenu);
        QFETCH(qint64, bookId);
        Application app;
        QVERIFY(readThirdChapterWhileTheFourthIsOnItsWay(app, bookId));
        QWidget *window = &AppWindow::shared();
        if (byTheMenu) {
            QWidget *next = findText("下一章");
            tapQuickly(window, next->mapTo(window, next->rect().center()), 4);
        } else {
            click(window, {window->width() / 2, window->height() / 3});
            QVERIFY(waitUntil([] { return !find<QLReaderMenuVC>(); }));
            settle();
            // The third chapter has two pages: the second tap leaves it.
            tapQuickly(window, {window->width() * 5 / 6, window->height() / 2}, 4);
        }
        QCOMPARE(requestsForChapter(app, paidChapter), 1);

        app.server.releaseAnswers(chapterText);
        QVERIFY(waitForPageText("确认绑定"));
        settle();
        QCOMPARE(widgetsOf<WebVCForThirdStackRoom>(window).size(), 1);
        QCOMPARE(requestsForChapter(app, paidChapter), 1);
    }

    void orderPageTakesNoTapBegunBeforeItCame()
    {
        Application app;
        QVERIFY(readThirdChapterWhileTheFourthIsOnItsWay(app, 2103));
        QVERIFY(clickText("下一章"));
        app.server.releaseAnswers(chapterText);
        QVERIFY(waitForPageText("确认绑定"));
        app.server.holdAnswers(chapterText);
        QVERIFY(clickPageText("确认绑定"));
        // Bound, the reader asks for the chapter again, and the service will offer the order.
        QVERIFY(waitUntil([&] { return requestsForChapter(app, paidChapter) == 2; }));
        settle();

        // Where the page's 确认订购 comes: a finger is down when the answer comes, and the next
        // comes down while the page slides in, and lifts once it is in.
        QWidget *window = &AppWindow::shared();
        const QPoint place(window->width() / 2, 190);
        pressNow(window, place);
        app.server.releaseAnswers(chapterText);
        QVERIFY(
            waitUntil([] { return Animator::isAnyRunning() && find<WebVCForThirdStackRoom>(); }));
        releaseNow();
        pressNow(window, place);
        QVERIFY(Animator::isAnyRunning());
        QVERIFY(waitForPageText("确认订购"));
        settle();
        releaseNow();
        QTest::qWait(500);
        QVERIFY(app.server.requests(orderConfirmation).isEmpty());
        QVERIFY(find<WebVCForThirdStackRoom>());

        QVERIFY(clickPageText("确认订购"));
        QVERIFY(waitUntil([] { return showsChapter(servedBook(), paidChapter); }));
        QCOMPARE(app.server.requests(orderConfirmation).size(), 1);
    }
};

QL_TEST(WoReadTapsTest)
#include "WoReadTapsTest.moc"
