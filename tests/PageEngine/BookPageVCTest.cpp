#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/ReaderBottomView.h"
#include "PageEngine/Pages/ScaledBookPageVC.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "PageEngine/SampleReader.h"
#include "Platform/Core/Clock.h"
#include "Platform/Ui/Label.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

InlinePicture savedPicture(qsizetype location, QSize size, QColor color)
{
    const QString path = scratchPath(color.name().mid(1) + ".png");
    filled(size, color).save(path);
    return {location, size, path};
}

} // namespace

class BookPageVCTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { BookReaderSetting::sharedBookReaderSetting().reset(); }

    void footerFollowsItsChapterAndTheClock()
    {
        BookPageVC page;
        page.chapterIndex = 3;
        page.page = lastPageMarker;
        page.totalPage = 2;
        page.readingPercent = 0.4167;
        page.reloadPage();
        const Label *label = page.bottomView()->pageOrPercentLabel();
        const auto finishCut = [](int chapter, int total) {
            NotificationCenter::post(kPagingCompletionNotification,
                                     {{kPagingCompletionNotificationChpaterIndexKey, chapter},
                                      {kPagingCompletionNotificationTotalPageCountKey, total}});
        };
        finishCut(3, 5);
        QCOMPARE(label->text(), "41.7%");

        page.usingPaging = true;
        page.reloadPage();
        finishCut(4, 7);
        QCOMPARE(label->text(), "1/2");
        finishCut(3, 9);
        QCOMPARE(label->text(), "9/9");

        Clock::setFixedTime(QDateTime({2024, 5, 1}, {7, 5}));
        NotificationCenter::post(kTimeChangedNotification);
        QCOMPARE(page.bottomView()->timeLabel()->text(), "07:05");
    }

    void pictureIsWhatThePageShowsInEveryTheme()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::Curl, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        int number = 0;
        for (const Theme &theme : BookReaderSetting::allSupportedThemes()) {
            BookReaderSetting::sharedBookReaderSetting().setTheme(theme);
            reader.controller.rcReloadPageWithTextColor();
            screenshot(QString("page-theme-%1").arg(number++, 2, 10, QChar('0')));
            QCOMPARE(page.picture(), reader.grab().toImage());
            QVERIFY(
                qAbs(page.picture().pixelColor(8, 300).lightness() - theme.themeColor.lightness())
                < 12);
            QCOMPARE(reader.container->isDoubleSided(), !theme.isForDayTimeMode);
        }

        const QImage plain = page.picture();
        QCOMPARE(page.picture().cacheKey(), plain.cacheKey());
        page.drawHighLightForSpeechingContentRange({5, 30});
        QVERIFY(page.picture() != plain);
        page.eraseHighLightForSpeeching();
        QCOMPARE(page.picture(), plain);
    }

    void showsPicturesAndTakesOnlyTapsOnLinks()
    {
        const StyledText chapter{"插图与链接\n\t请看第二章的地图。\n \n ",
                                 {{{0, 5}, 26}},
                                 {savedPicture(17, {60, 40}, Qt::darkCyan),
                                  savedPicture(19, {1200, 600}, Qt::darkYellow)},
                                 {{{9, 3}, "two.html"}}};
        SampleReader &reader = SampleReader::open(TurnPageAnimation::Cover, {chapter});
        BookLabelCTView *view = reader.page().displayView();
        const auto colorOf = [&](int picture) {
            const QPointF centre = view->pos() + view->images().at(picture).frame.center();
            return reader.page().picture().pixelColor(
                (centre * view->devicePixelRatio()).toPoint());
        };
        QCOMPARE(colorOf(0), Qt::darkCyan);
        QVERIFY(waitUntil([&] { return colorOf(1) == Qt::darkYellow; }));
        screenshot("page-pictures");

        QStringList links;
        NotificationCenter::observe(
            kBookReaderCTViewTapGestureNotification, &reader,
            [&](const Notification &tap) { links << tap.object.toString(); });
        click(view, view->rectForContentRange({10, 1}).center().toPoint());
        click(view, view->rectForContentRange({13, 1}).center().toPoint());
        QCOMPARE(links, QStringList{"two.html"});
        QCOMPARE(reader.taps, 1);
    }

    void bigTitleStandsAboveTheFirstPageOnly()
    {
        SampleReader &reader =
            SampleReader::open(TurnPageAnimation::None, {{"序"}, {sampleProse(9)}});
        reader.controller.hasBigTitles = true;
        key(Qt::Key_Right);
        QCOMPARE(reader.place(), "1:0");
        screenshot("page-title");
        const PageLayout &layout = reader.page().displayView()->ctvLines();
        QVERIFY(layout.lines().front().top > 95 + 30 + 20);
        QVERIFY(layout.bottom() <= reader.page().displayView()->height());

        key(Qt::Key_Right);
        QCOMPARE(reader.page().displayView()->ctvLines().lines().front().top, 0);
    }

    void pdfPageWithoutADocumentShowsItsMessage()
    {
        ScaledBookPageVC page;
        page.reloadPage();
        const QImage blank = page.picture();
        page.message = "格式错误";
        page.reloadPage();
        QVERIFY(page.picture() != blank);
        QVERIFY(!page.topView());
    }

    void zoomedPageMovesBeforeItTurns()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::Scroll, {{"一"}, {"二"}});
        auto *comic = new ScaledBookPageVC;
        comic->type = ScaledPageType::Comic;
        comic->comicImage = filled({900, 1200}, Qt::darkBlue);
        comic->reloadPage();
        reader.container->setViewController(comic);
        QCOMPARE(comic->bottomView()->pageOrPercentLabel()->text(), "1/1");

        click(comic);
        QVERIFY(waitUntil([&] { return reader.taps == 1; }));
        wheel(comic, -30, Qt::ControlModifier);
        QCOMPARE(comic->zoomScale(), 4);
        comic->zoomInOrOut();
        settle();
        QCOMPARE(comic->zoomScale(), 1);
        comic->zoomInOrOut();
        settle();
        QCOMPARE(comic->zoomScale(), 2);

        drag(comic, {340, 300}, {40, 300});
        QCOMPARE(reader.place(), "0:0");
        drag(comic, {340, 300}, {40, 300});
        QCOMPARE(reader.place(), "1:0");
    }
};

QL_TEST(BookPageVCTest)
#include "BookPageVCTest.moc"
