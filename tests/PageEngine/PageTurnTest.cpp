/*
 * Turns pages by simulated drags, keys, wheel steps and direct calls in several animation modes,
 * and reads the outcome from reader.place(), which gives chapter and page, both from zero, as in
 * "0:1". A drag shows the target page while held; on release it completes or falls back. Several
 * tests also count the BookPageVC children afterwards, since page views brought in for a turn must
 * not pile up. Fold and renderCurl are tested directly, without a reader.
 */
#include "PageEngine/Containers/Curl/CurlRenderer.h"
#include "PageEngine/Containers/QLSlidePageViewController.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/ReaderBottomView.h"
#include "PageEngine/SampleReader.h"
#include "Platform/Ui/Label.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QLineF>

#include <numbers>

using namespace ql;
using namespace ql::test;
using enum TurnPageAnimation;

Q_DECLARE_METATYPE(TurnPageAnimation)

namespace {

// The first chapter has to fill at least three pages, as tests go to "0:2"; the second lets them
// cross a chapter end.
SampleReader &openBook(TurnPageAnimation mode)
{
    return SampleReader::open(mode, {{sampleProse(12)}, {sampleProse(8)}});
}

QImage filled(QColor color)
{
    QImage image(375, 667, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class PageTurnTest : public QObject
{
    Q_OBJECT

private slots:
    void turnsByDragKeyAndWheel_data()
    {
        QTest::addColumn<TurnPageAnimation>("mode");
        QTest::newRow("curl") << Curl;
        QTest::newRow("cover") << Cover;
        QTest::newRow("scroll") << Scroll;
        QTest::newRow("none") << None;
    }

    void turnsByDragKeyAndWheel()
    {
        QFETCH(TurnPageAnimation, mode);
        SampleReader &reader = openBook(mode);

        // A drag that sets out toward no page stays blocked when it changes its mind.
        press(&reader, {200, 300});
        // On the first page a pull to the right asks for a page before it, and there is none.
        moveTo(&reader, {300, 300});
        moveTo(&reader, {10, 300});
        release();
        QCOMPARE(reader.place(), "0:0");

        press(&reader, {340, 600});
        moveTo(&reader, {150, 520});
        screenshotNow(QString("turn-") + QTest::currentDataTag());
        release();
        QCOMPARE(reader.place(), "0:1");
        key(Qt::Key_PageDown);
        QCOMPARE(reader.place(), "0:2");
        wheel(&reader, -1);
        QCOMPARE(reader.place(), "0:1");
        drag(&reader, {40, 300}, {250, 320});
        QCOMPARE(reader.place(), "0:0");

        QCOMPARE(reader.taps, 0);
        click(&reader);
        QCOMPARE(reader.taps, 1);
        QCOMPARE(reader.findChildren<BookPageVC *>().size(), 1);
    }

    void shortDragFallsBack_data()
    {
        QTest::addColumn<TurnPageAnimation>("mode");
        QTest::addColumn<int>("tooShort");
        QTest::addColumn<int>("enough");
        QTest::newRow("curl") << Curl << 40 << 100;
        // Cover mode decides exactly between 20 and 21 pixels; for curl the row merely brackets
        // the limit, somewhere from 40 to 100.
        QTest::newRow("cover") << Cover << 20 << 21;
    }

    void shortDragFallsBack()
    {
        QFETCH(TurnPageAnimation, mode);
        QFETCH(int, tooShort);
        QFETCH(int, enough);
        SampleReader &reader = openBook(mode);
        const QImage atRest = reader.grab().toImage();

        press(&reader, {300, 300});
        moveTo(&reader, {300 - tooShort, 300});
        // While the pointer is down the target already counts as the current page, and a turn
        // asked for by code is refused. Letting go early has to bring back the old page, down to
        // the pixels.
        QCOMPARE(reader.page().page, 1);
        QVERIFY(reader.grab().toImage() != atRest);
        QVERIFY(!reader.container->turnPage(TurnDirection::Forward));
        release();
        QCOMPARE(reader.place(), "0:0");
        QCOMPARE(reader.grab().toImage(), atRest);

        drag(&reader, {300, 300}, {300 - enough, 300});
        QCOMPARE(reader.place(), "0:1");
    }

    void quickTurnsAllCountAndAJumpEndsThem()
    {
        SampleReader &reader = openBook(Curl);
        QVERIFY(reader.container->turnPage(TurnDirection::Forward));
        // Asked for straight after the first, with no wait for its animation; both have to count.
        QVERIFY(reader.container->turnPage(TurnDirection::Forward));
        QCOMPARE(reader.place(), "0:2");

        press(&reader, {300, 300});
        moveTo(&reader, {100, 300});
        // The jump comes in the middle of a drag and ends it, so the move and release that follow
        // must not turn a page.
        reader.controller.rcJumpToPageIndexCompletionBlock(0, {});
        moveTo(&reader, {50, 300});
        release();
        QCOMPARE(reader.place(), "0:0");
        QCOMPARE(reader.findChildren<BookPageVC *>().size(), 1);
    }

    void fallingBackFromALoadingChapterKeepsThePosition()
    {
        SampleReader &reader = SampleReader::open(Curl, {{"一"}, {"二"}});
        reader.controller.holdsJumps = true;
        // At 30 pixels the drag is too short to turn. The pages made later, by generatePages, must
        // not carry the reader into the chapter it turned back from.
        drag(&reader, {300, 300}, {270, 300});
        settle();
        reader.controller.generatePages();
        QCOMPARE(reader.place(), "0:0");
        QCOMPARE(reader.controller.book()->readingChapterIndex, 0);
    }

    void foldBringsTheGripToThePointerWithoutTearing()
    {
        const QSizeF sheet(375, 667);
        const QPointF grip(375, 667);
        const QPointF pull(-220, -110);
        const Fold fold = *Fold::of(sheet, grip, pull);
        // Paper past the fold line runs half way round a roll, pi * radius long, and then lies
        // flat facing back. A point at distance d beyond the line thus lands at pi * radius - d,
        // moved by pi * radius - 2 * d along the normal; for the grip that must equal the pull.
        const qreal shift = std::numbers::pi * fold.radius - 2 * fold.distanceOf(grip);
        QVERIFY(QLineF(fold.normal * shift, pull).length() < 0.01);

        const Fold strained = *Fold::of(sheet, grip, {-500, -600});
        QVERIFY(strained.distanceOf({0, 667}) < 2 * strained.radius);
        QVERIFY(!Fold::of(sheet, grip, {10, -50}));
    }

    void curlShowsFrontBackShadowAndThePageBeneath()
    {
        const QImage front = filled(Qt::red);
        const QImage beneath = filled(Qt::green);
        const ReaderPageBackViewController back(front, SheetBack::Dark);
        QImage frame;
        const auto render = [&](QPointF pull) {
            renderCurl(frame, {front, back, beneath}, *Fold::of(front.size(), {375, 300}, pull));
        };

        // The right edge, pulled by 250, lands at 375 - 250 = 125. From left to right the samples
        // hit the untouched front, the shadow just outside that edge, the dark back, the shadow on
        // the page beneath, and that page out of the shadow's reach.
        render({-250, 0});
        QCOMPARE(frame.pixelColor(50, 300), Qt::red);
        QVERIFY(frame.pixelColor(122, 300).red() < 240);
        QVERIFY(frame.pixelColor(160, 300).red() < 120 && frame.pixelColor(160, 300).blue() > 20);
        QVERIFY(frame.pixelColor(240, 300).green() < 240 && frame.pixelColor(240, 300).red() == 0);
        QCOMPARE(frame.pixelColor(350, 300), Qt::green);

        render({-750, 0});
        QCOMPARE(frame.copy(1, 0, 374, 667), beneath.copy(1, 0, 374, 667));
    }

    void slideRunsOnEvenlyAndStopsAtBothEnds()
    {
        SampleReader &reader = openBook(VerticalSlide);
        drag(&reader, {200, 100}, {200, 400});
        QCOMPARE(reader.place(), "0:0");
        QCOMPARE(reader.page().y(), 0);

        drag(&reader, {200, 500}, {200, 200});
        screenshot("turn-slide");
        const QList<BookPageVC *> pages = reader.container->viewControllers();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0]->y(), -300);
        const PlacedLine &last = pages[0]->displayView()->ctvLines().lines().back();
        // The next page begins where the next line would, after the last line and its gap, rather
        // than a full page height further down.
        QCOMPARE(pages[1]->y(), -300 + last.top + last.height + last.gapAfter);

        const auto scrollToTheEnd = [&](int notches) {
            // Turns the wheel until place and offset stay the same for one step. exchange stores
            // the new state and returns the old one; as before starts empty, the first comparison
            // differs.
            for (QString before;
                 std::exchange(before, reader.place() + QString::number(reader.page().y()))
                 != before;)
                wheel(&reader, notches);
        };
        scrollToTheEnd(12);
        QCOMPARE(reader.page().chapterIndex, 1);
        QCOMPARE(reader.page().page + 1, reader.page().totalPage);
        const auto *slide = static_cast<QLSlidePageViewController *>(reader.container);
        QCOMPARE(slide->bottomView()->pageOrPercentLabel()->text(), reader.page().pageLabel());

        scrollToTheEnd(-12);
        QCOMPARE(reader.place(), "0:0");
        QCOMPARE(reader.page().y(), 0);
        // Pages that scrolled out of view must be gone, leaving as children just those on display.
        QCOMPARE(reader.findChildren<BookPageVC *>().size(),
                 reader.container->viewControllers().size());
    }

    void slideTurnsWholePagesByKeyAndNotBySwipe()
    {
        SampleReader &reader = openBook(VerticalSlide);
        for (const auto &[pressed, place] :
             {std::pair{Qt::Key_Space, "0:1"}, {Qt::Key_Right, "0:2"}, {Qt::Key_PageUp, "0:1"}}) {
            key(pressed);
            QCOMPARE(reader.place(), place);
            QCOMPARE(reader.page().y(), 0);
        }

        drag(&reader, {300, 300}, {100, 300});
        const auto *tip = reader.findChild<QWidget *>("maloperationTipsView");
        QVERIFY(tip && tip->isVisible());
        // The tip hides by itself after a while, and the swipe has turned no page.
        QVERIFY(waitUntil([tip] { return tip->isHidden(); }));
        QCOMPARE(reader.place(), "0:1");
    }
};

QL_TEST(PageTurnTest)
#include "PageTurnTest.moc"
