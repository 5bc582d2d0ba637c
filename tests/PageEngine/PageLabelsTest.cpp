/*
 * Checks how selections made by hand become stored highlights, by pressing, dragging and tapping
 * on a page of a SampleReader. A selection lives in the page's bookLabelController while editing
 * goes on; marking it or saving a note puts a label into the book's bookLabels, from which the
 * page derives what it draws. The assertions compare that list with the highlights of displayView.
 * Some tests fill the list by hand instead of going through the menu.
 */
#include "PageEngine/Labels/BookLabelController.h"
#include "PageEngine/Labels/BookLabelSelectedMenuView.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/SampleReader.h"
#include "Platform/Ui/Button.h"
#include "Support/Test.h"
#include "Support/TextSelection.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace ql;
using namespace ql::test;

Q_DECLARE_METATYPE(TextRange)

namespace {

// Makes a label but puts it in no book; the caller does that through bookLabels. The range counts
// from the start of the chapter.
BookLabelPtr storedLabel(qsizetype chapter, TextRange range, const QString &note = {},
                         int colorType = 0)
{
    auto label = std::make_shared<BookLabel>();
    label->chapterIndex = chapter;
    label->range = range;
    label->labelContent = note;
    label->labelColorType = colorType;
    return label;
}

/// A book whose every chapter has the same text.
class ChapterTextBook : public Book
{
public:
    explicit ChapterTextBook(QString text)
        : m_text(std::move(text))
    {}

    QString pureTextContentOfChapterIndex(qsizetype) const override { return m_text; }

private:
    QString m_text;
};

// Lists the highlights the page draws for stored labels, leaving out the one for a live selection.
// The ranges count from the start of the page and are cut to it, unlike those in bookLabels.
QList<TextRange> storedRangesOn(const BookPageVC &page)
{
    QList<TextRange> ranges;
    for (const HighLightItem &item : page.displayView()->userLabelHighlights()) {
        if (item.highLightType == HighLightType::Stored)
            ranges.append(item.range);
    }
    return ranges;
}

} // namespace

class PageLabelsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and each data row. The settings object is shared, so
    // without the reset a default colour picked in one test would reach the next, and the fixed
    // window size keeps the page breaks the same.
    void init()
    {
        BookReaderSetting::sharedBookReaderSetting().reset();
        resizeWindow({375, 667});
    }

    void longPressAndDragMarkTheCharactersBetween()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::Curl, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        BookLabelSelectedMenuView *menu = selectByHand(page, 40, 75);
        QVERIFY(menu);
        // The hand selects characters 40 to 75 inclusive, while a TextRange stops before its end:
        // hence 76, for 36 characters.
        QCOMPARE(page.bookLabelController()->selection()->range, TextRange::between(40, 76));
        screenshot("label-menu");

        click(menu->buttonOfAction(LabelMenuAction::Mark));
        const QList<BookLabelPtr> &labels = page.book->bookLabels;
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0]->range, TextRange::between(40, 76));
        QVERIFY(!page.bookLabelController()->isEditing());
        QCOMPARE(storedRangesOn(page), QList<TextRange>({TextRange::between(40, 76)}));
        QCOMPARE(page.displayView()->movingHighlight(), std::nullopt);
        QVERIFY(!page.bookLabelController()->isEditing());

        // A press on the highlight selects it whole, to recolour, copy or delete.
        menu = selectByHand(page, 50, 50);
        QVERIFY(menu);
        QVERIFY(!menu->buttonOfAction(LabelMenuAction::Mark));
        click(menu->buttonOfAction(LabelMenuColour{3}));
        QCOMPARE(labels[0]->labelColorType, 3);
        // Recolouring a label also makes that colour the default for later ones.
        QCOMPARE(BookReaderSetting::sharedBookReaderSetting().bookLabelDefaultColorType, 3);
        click(&page, {page.width() / 2, page.height() - 30});

        menu = selectByHand(page, 60, 60);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Delete));
        QVERIFY(labels.isEmpty());
        QVERIFY(storedRangesOn(page).isEmpty());
    }

    /// Each end of a fresh selection is a pin whose knob can be taken to move that end.
    void anEndMovesWhenItsKnobIsDragged_data()
    {
        QTest::addColumn<bool>("takesStart");
        QTest::addColumn<qsizetype>("target");
        QTest::addColumn<TextRange>("selected");
        // Just the dragged end moves: the finish stays at 76 here, and in the next row the start
        // stays at 40 while character 110 is taken in, giving an end of 111.
        QTest::newRow("start") << true << qsizetype(12) << TextRange::between(12, 76);
        QTest::newRow("finish") << false << qsizetype(110) << TextRange::between(40, 111);
    }

    void anEndMovesWhenItsKnobIsDragged()
    {
        QFETCH(bool, takesStart);
        QFETCH(qsizetype, target);
        QFETCH(TextRange, selected);
        SampleReader &reader = SampleReader::open(TurnPageAnimation::None, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        QVERIFY(selectByHand(page, 40, 75));
        BookLabelCTView *view = page.displayView();
        const QList<QRectF> lines = view->ctvLines().rectsForRange(TextRange::between(40, 76));
        // The knobs are drawn above the first line and below the last.
        const QPointF knob = takesStart ? lines.first().topLeft() - QPointF(0, 5)
                                        : lines.last().bottomRight() + QPointF(0, 5);
        press(&page, view->mapTo(&page, knob.toPoint()));
        moveTo(&page, view->mapTo(&page, knob.toPoint()) + QPoint(0, 4));
        moveTo(&page, pointOfCharacter(page, target));
        release();
        QVERIFY(waitUntil([&] { return page.bookLabelController()->menuView() != nullptr; }));
        QCOMPARE(page.bookLabelController()->selection()->range, selected);
    }

    void copiesAndEndsOnATapBesideWithoutTurningThePage()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::None, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        // Dragging backwards, from 12 to 10, must give the same ordered range as dragging
        // forwards: three characters from 10.
        BookLabelSelectedMenuView *menu = selectByHand(page, 12, 10);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Copy));
        QCOMPARE(QGuiApplication::clipboard()->text(), page.contentStr.string().mid(10, 3));

        QVERIFY(selectByHand(page, 10, 12));
        // The tap lands 20 pixels from the right edge. It is spent on closing the selection, so
        // the place stays at the first page and no label is left behind.
        click(&page, {page.width() - 20, page.height() / 2});
        QVERIFY(!page.bookLabelController()->isEditing());
        QCOMPARE(reader.place(), "0:0");
        QVERIFY(page.book->bookLabels.isEmpty());
    }

    void aHighlightOverAPageEndShowsOnBothPagesCutToEach()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::None, {{sampleProse(9)}});
        const qsizetype end = reader.page().rangeInChapter().end();
        // Both labels span five characters on each side of the page end. The second has the same
        // numbers in chapter 1 and must not show up on pages of chapter 0.
        reader.controller.book()->bookLabels = {storedLabel(0, {end - 5, 10}),
                                                storedLabel(1, {end - 5, 10})};
        reader.controller.rcReloadPageWithTextColor();
        QCOMPARE(storedRangesOn(reader.page()), QList<TextRange>({{end - 5, 5}}));
        QVERIFY(reader.container->turnPage(TurnDirection::Forward));
        QCOMPARE(storedRangesOn(reader.page()), QList<TextRange>({{0, 5}}));
    }

    void markingOverNotedHighlightsKeepsEveryNote()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::None, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        page.book->bookLabels = {storedLabel(0, {10, 5}, "先记下"), storedLabel(0, {30, 5}),
                                 storedLabel(0, {40, 5}, "又一条"),
                                 storedLabel(1, {12, 5}, "别章")};
        // The selection covers 12 up to 42 and touches the labels at 10, 30 and 40, so the result
        // grows to their union, 10 up to 45. Notes are joined by a newline, with the empty one
        // skipped, and the label at 12 in chapter 1 takes no part.
        const BookLabelPtr made = page.newlyCreatedBookLabelFromItem(
            {.range = {12, 30}, .highLightType = HighLightType::Selection});
        QCOMPARE(made->range, TextRange::between(10, 45));
        QCOMPARE(made->labelContent, "先记下\n又一条");
        QVERIFY(made->isTemp);

        page.bookLabelControllerAddBookLabel(made);
        // The new label replaces the three it swallowed: 4 - 3 + 1 = 2, with the one of chapter 1
        // untouched. Storing it also clears isTemp.
        QCOMPARE(page.book->bookLabels.size(), 2);
        QCOMPARE(page.book->bookLabels[0], made);
        QVERIFY(!made->isTemp);
    }

    void storedTextIsCutWithinTheChapter()
    {
        const QString text = sampleProse(1);
        BookPageVC page;
        page.book = std::make_shared<ChapterTextBook>(text);
        page.book->bookLabels = {storedLabel(0, {text.size() - 4, 40})};
        // The item spans two characters, yet four are expected: the text comes from the stored
        // label under it, and that label's 40 characters are cut at the chapter's end.
        const HighLightItem item{.range = {text.size() - 4, 2},
                                 .highLightType = HighLightType::Stored};
        QCOMPARE(page.contentOfHighLightItem(item), text.right(4));
    }

    void notesAreWrittenOnTheSelection()
    {
        SampleReader &reader = SampleReader::open(TurnPageAnimation::None, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        BookLabelSelectedMenuView *menu = selectByHand(page, 20, 30);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Note));
        QVERIFY(waitForText("写笔记"));
        typeInto(findText("笔记"), "这一句写得好");
        screenshot("label-note");
        QVERIFY(clickText("保存"));
        QCOMPARE(page.book->bookLabels.size(), 1);
        QCOMPARE(page.book->bookLabels[0]->labelContent, "这一句写得好");
        QCOMPARE(page.book->bookLabels[0]->range, TextRange::between(20, 31));
    }

    void aNoteIsStoredAsSoonAsItIsSaved()
    {
        signIn();
        SampleReader &reader = SampleReader::open(TurnPageAnimation::None, {{sampleProse(9)}});
        BookPageVC &page = reader.page();
        page.book->bid = 9001;
        BookLabelSelectedMenuView *menu = selectByHand(page, 20, 30);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Note));
        QVERIFY(waitForText("写笔记"));
        typeInto(findText("笔记"), "读到这里停一下");
        QVERIFY(clickText("保存"));

        // Without leaving the reader, as before a crash.
        QVERIFY(QLUserCacheManager::isBookStoredWithBookId("9001"));
        // Emptying the memory cache makes the next lookup read what was really saved; otherwise it
        // could hand back the live book, which has the note in any case.
        QLUserCacheManager::removeMemoryCacheBooks();
        const BookPtr stored = QLUserCacheManager::cachedBookWithBookId("9001");
        QCOMPARE(stored->bookLabels.size(), 1);
        QCOMPARE(stored->bookLabels[0]->labelContent, "读到这里停一下");
    }
};

QL_TEST(PageLabelsTest)
#include "PageLabelsTest.moc"
