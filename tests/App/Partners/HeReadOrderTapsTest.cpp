#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Platform/Ui/Animator.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

Q_DECLARE_METATYPE(ql::server::Response)

namespace {

/// Chapter 3 of the subscription book, the first that is not free.
const QString thirdChapter = "/r/200000003/3000003/index.htm";
const QString order = "/r/p/order.jsp";
const QString subscriptionRow = "订阅价格  5.00元";

const server::PartnerBook *servedBook()
{
    return server::heReadBook("200000003");
}

/// The site offers the subscription for the third chapter, and gives its text for the order.
void offerTheSubscription(Application &app)
{
    app.server.answerWith(thirdChapter,
                          json({{"pageType", "order"},
                                {"marketPrice", "5.00"},
                                {"orderUrl", order + "?bid=200000003&cid=3000003&subscribe=1"}}));
    app.server.answerWith(order, json({{"content", servedBook()->paragraphs(3).join("<br/>")}}));
}

/// The book's id is the test's own, since the chapters that it reads stay in the home.
BookPtr subscriptionBook(qint64 id)
{
    BookPtr book = partnerBook(id, BookSourceType::HeRead);
    book->heid = "200000003";
    book->cheid = "M3000003";
    book->chargeType = "3";
    return book;
}

} // namespace

/// The order sheet rises from the bottom, where the reader's menu has 下一章: taps meant for the
/// menu must neither ask the site again nor buy what comes up under the finger.
class HeReadOrderTapsTest : public QObject
{
    Q_OBJECT

private slots:
    void tapsMeantForTheMenuBuyNothing()
    {
        Application app;
        const server::PartnerBook *served = servedBook();
        offerTheSubscription(app);
        app.server.holdAnswers(thirdChapter);
        open(app, subscriptionBook(2201), 1);
        QVERIFY(waitUntil([&] { return showsChapter(served, 2); }));
        // The reader asks for the next chapter by itself, and the site keeps it waiting.
        QVERIFY(waitUntil([&] { return app.server.requests(thirdChapter).size() == 1; }));

        QVERIFY(openReaderMenu());
        QWidget *next = findText("下一章");
        QVERIFY(next);
        for (int tap = 0; tap < 3; ++tap) {
            click(next);
            QTest::qWait(300);
        }
        QCOMPARE(app.server.requests(thirdChapter).size(), 1);

        // A finger is on 下一章 when the offer comes, and lifts as it rises.
        QWidget *window = &AppWindow::shared();
        const QPoint place = next->mapTo(window, next->rect().center());
        pressNow(window, place);
        app.server.releaseAnswers(thirdChapter);
        QVERIFY(waitUntil([] { return findText(subscriptionRow) != nullptr; }));
        QVERIFY(Animator::isAnyRunning());
        releaseNow();
        // The next comes down while the sheet still rises, and lifts once it is up.
        pressNow(window, place);
        QVERIFY(Animator::isAnyRunning());
        settle();
        releaseNow();
        settle();
        QVERIFY(app.server.requests(order).isEmpty());
        QCOMPARE(app.server.requests(thirdChapter).size(), 1);
        QVERIFY(findText(subscriptionRow));

        // Once the sheet is up, a tap there is a choice, and the chapter shows once the order
        // has been answered.
        app.server.holdAnswers(order);
        click(window, place);
        QVERIFY(waitUntil([&] { return app.server.requests(order).size() == 1; }));
        QTest::qWait(500);
        QVERIFY(!showsChapter(served, 3));
        app.server.releaseAnswers(order);
        QVERIFY(waitUntil([&] { return showsChapter(served, 3); }));
        QCOMPARE(app.server.requests(order).size(), 1);
    }

    /// An order that fails shows its chapter neither then nor later.
    void showsNothingOfAFailedOrder_data()
    {
        QTest::addColumn<qint64>("bookId");
        QTest::addColumn<server::Response>("answer");
        QTest::newRow("refused") << qint64(
            2202) << server::Response::json({{"result", "1"}, {"message", "余额不足"}});
        QTest::newRow("error page")
            << qint64(2203)
            << server::Response{
                   .status = 404, .contentType = "text/html", .body = "<p>页面不存在</p>"};
    }

    void showsNothingOfAFailedOrder()
    {
        QFETCH(qint64, bookId);
        QFETCH(server::Response, answer);
        Application app;
        ToastLog toasts;
        offerTheSubscription(app);
        app.server.answerWith(order, answer);
        const BookPtr book = subscriptionBook(bookId);
        open(app, book, 2);
        QVERIFY(waitForText(subscriptionRow));
        settle();
        QVERIFY(clickText(subscriptionRow));
        QVERIFY(toasts.waitFor("订购失败,请重试"));
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QTest::qWait(500);
        QVERIFY(!showsChapter(servedBook(), 3));
        QVERIFY(!book->chapters.value(2)->isDownloaded());
        QCOMPARE(app.server.requests(order).size(), 1);
    }
};

QL_TEST(HeReadOrderTapsTest)
#include "HeReadOrderTapsTest.moc"
