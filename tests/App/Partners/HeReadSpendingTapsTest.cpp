#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/Support/PageRhythm.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

constexpr int lateAnswerMs = 1000;
constexpr int tapsAfterTheSheet = 10;

/// The site offers each of the chapters that the taps may reach, by the chapter or ten at once.
const QStringList offers{"/r/200000001/1000003/index.htm", "/r/200000001/1000004/index.htm",
                         "/r/200000001/1000005/index.htm", "/r/200000001/1000006/index.htm"};
const QString order = "/r/p/order.jsp";
const QString oneRow = "购买本章  0.12元";
const QString tenRow = "购买后10章  1.20元";
/// The sheet's rows stand above 取消, at the bottom of the window.
constexpr QPoint oneRowPlace(340, 520);
constexpr QPoint tenRowPlace(340, 576);

} // namespace

/// Page taps in rhythm over HeRead's order sheet, which rises under the reader's finger with the
/// site's offer, order nothing on any of its rows; a tap after a pause orders once.
class HeReadSpendingTapsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserDefaults::setValue(kIsFirstEnterReader, true); }

    void theOrderSheetTakesNoPageTapInRhythm_data()
    {
        // The ten chapters' row takes the slower rhythms, which reached it.
        addRhythmRows({{1000, lateAnswerMs}, {1600, lateAnswerMs}, {2500, 0}, {500, 0}});
    }

    void theOrderSheetTakesNoPageTapInRhythm()
    {
        const PageRhythm rhythm = fetchRhythm();
        const bool onTen = rhythm.apartMs >= 1600;
        const QPoint place = onTen ? tenRowPlace : oneRowPlace;
        Application app;
        const server::PartnerBook *served = server::heReadBook("200000001");
        for (const QString &offer : offers) {
            app.server.answerWith(offer, json({{"pageType", "order"},
                                               {"marketPrice", "0.12"},
                                               {"orderUrl", order + "?bid=200000001"},
                                               {"tenPrice", "1.20"},
                                               {"buyTenUrl", order + "?bid=200000001&n=10"}}));
        }
        app.server.answerWith(order, json({{"content", served->paragraphs(4).join("<br/>")}}));
        // A book of its own for each row, so that no chapter is on disk from the one before.
        const BookPtr book =
            partnerBook(7200 + rhythm.apartMs + rhythm.answerMs, BookSourceType::HeRead);
        book->chargeType = "2";
        open(app, book, 1);
        QVERIFY(waitUntil([&] { return showsChapter(served, 2); }));
        settle();

        // The first tap turns to the last free chapter, the second asks for the first paid one.
        app.server.answerWith(offers.first(),
                              json({{"content", served->paragraphs(3).join("<br/>")}}));
        QVERIFY(tapInRhythm(app.server, offers, LateFrom::Request, place, rhythm, tapsAfterTheSheet,
                            [] { return findText(oneRow) != nullptr; }));
        QVERIFY(app.server.requests(order).isEmpty());
        screenshotNow("heread-settling");
        QVERIFY(liesOn(findText(onTen ? tenRow : oneRow), place));
        QVERIFY(pressAcrossTheSettleDoesNothing(place));
        QVERIFY(app.server.requests(order).isEmpty());

        QVERIFY(waitUntilNothingHoldsPresses());
        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, openingOf(served, 4)); }));
        QCOMPARE(app.server.requests(order).size(), 1);
    }
};

QL_TEST(HeReadSpendingTapsTest)
#include "HeReadSpendingTapsTest.moc"
