#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Platform/Ui/Animator.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QJsonDocument>

using namespace ql;
using namespace ql::test;

namespace {

/// Chapter 3 of the subscription book, the first that is not free.
const QString thirdChapter = "/r/200000003/3000003/index.htm";
const QString subscriptionRow = "订阅价格  5.00元";

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

BookPtr subscriptionBook()
{
    BookPtr book = partnerBook(2201, BookSourceType::HeRead);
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
        const server::PartnerBook *served = server::heReadBook("200000003");
        app.server.answerWith(thirdChapter,
                              json({{"pageType", "order"},
                                    {"marketPrice", "5.00"},
                                    {"orderUrl", "/r/p/order.jsp?bid=200000003&cid=3000003&"
                                                 "subscribe=1"}}));
        app.server.answerWith("/r/p/order.jsp",
                              json({{"content", served->paragraphs(3).join("<br/>")}}));
        app.server.holdAnswers(thirdChapter);
        open(app, subscriptionBook(), 1);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, openingOf(served, 2)); }));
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
        QVERIFY(app.server.requests("/r/p/order.jsp").isEmpty());
        QCOMPARE(app.server.requests(thirdChapter).size(), 1);
        QVERIFY(findText(subscriptionRow));

        // Once the sheet is up, a tap there is a choice.
        click(window, place);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, openingOf(served, 3)); }));
        QVERIFY(waitUntil([&] { return !app.server.requests("/r/p/order.jsp").isEmpty(); }));
        QCOMPARE(app.server.requests("/r/p/order.jsp").size(), 1);
    }
};

QL_TEST(HeReadOrderTapsTest)
#include "HeReadOrderTapsTest.moc"
