#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/Support/PageRhythm.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

namespace {

constexpr int lateAnswerMs = 1000;
constexpr int tapsAfterThePage = 10;

const QString chapterText = "/rest/apiread/cnt/contenttext/11";
const QString orderConfirmation = "/api/order.action/confirm";
/// On the order page's 确认订购.
constexpr QPoint place(340, 190);

/// Binds the phone on the page that the first paid chapter brings: bound, the reader asks for the
/// chapter again, which the service will answer with its order page as soon as the caller lets
/// it. The book's id is the test's own, since the chapters that it reads stay in the home.
[[nodiscard]] bool bindAndHoldTheOrder(Application &app, qint64 bookId)
{
    open(app, partnerBook(bookId, BookSourceType::WoRead), 3);
    if (!waitForPageText("确认绑定"))
        return false;
    settle();
    app.server.holdAnswers(chapterText);
    if (!clickPageText("确认绑定"))
        return false;
    const qsizetype asked = app.server.requests(chapterText).size();
    const bool askedAgain =
        waitUntil([&] { return app.server.requests(chapterText).size() > asked; });
    settle();
    return askedAgain;
}

bool orderPageHasCome()
{
    return find<WebVCForThirdStackRoom>() != nullptr;
}

void keyNow(Qt::Key key)
{
    QTest::keyClick(AppWindow::shared().windowHandle(), key);
}

} // namespace

/// WoRead's order page comes up under the reader's finger: neither page taps in rhythm nor keys
/// order anything on it until it has settled; a tap after a pause orders once.
class WoReadSpendingTapsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaults::setValue(kIsFirstEnterReader, true);
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
    }
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    void theOrderPageTakesNoPageTapInRhythm_data()
    {
        addRhythmRows({{1600, lateAnswerMs}, {2500, 0}, {500, lateAnswerMs}});
    }

    void theOrderPageTakesNoPageTapInRhythm()
    {
        const PageRhythm rhythm = fetchRhythm();
        Application app;
        const server::PartnerBook *served = server::woReadBook("W100001");
        QVERIFY(bindAndHoldTheOrder(app, 7300 + rhythm.apartMs + rhythm.answerMs));

        QVERIFY(tapInRhythm(app.server, {chapterText}, LateFrom::SecondTap, place, rhythm,
                            tapsAfterThePage, orderPageHasCome));
        screenshotNow("woread-settling");
        QVERIFY(waitForPageText("确认订购"));
        QVERIFY(pressAcrossTheSettleDoesNothing(place));
        QVERIFY(app.server.requests(orderConfirmation).isEmpty());
        QVERIFY(orderPageHasCome());

        // The tap after a pause shows that the others were aimed at the page's 确认订购.
        QVERIFY(waitUntilNothingHoldsPresses());
        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil([&] { return showsChapter(served, 4); }));
        QCOMPARE(app.server.requests(orderConfirmation).size(), 1);
    }

    void theOrderPageTakesNoKeyWhileItSettles_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::newRow("Tab, Return") << QList{Qt::Key_Tab, Qt::Key_Return};
        QTest::newRow("Tab, Enter") << QList{Qt::Key_Tab, Qt::Key_Enter};
        QTest::newRow("Tab, space") << QList{Qt::Key_Tab, Qt::Key_Space};
    }

    void theOrderPageTakesNoKeyWhileItSettles()
    {
        QFETCH(QList<Qt::Key>, keys);
        Application app;
        const server::PartnerBook *served = server::woReadBook("W100001");
        QVERIFY(bindAndHoldTheOrder(app, 7400 + keys.last()));
        app.server.releaseAnswers(chapterText);
        QVERIFY(waitForPageText("确认订购"));
        for (const Qt::Key key : keys)
            keyNow(key);
        // Long enough for the page to have sent an order that it took.
        settle();
        QVERIFY(app.server.requests(orderConfirmation).isEmpty());
        QVERIFY(orderPageHasCome());

        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil([&] { return showsChapter(served, 4); }));
        QCOMPARE(app.server.requests(orderConfirmation).size(), 1);
    }
};

QL_TEST(WoReadSpendingTapsTest)
#include "WoReadSpendingTapsTest.moc"
