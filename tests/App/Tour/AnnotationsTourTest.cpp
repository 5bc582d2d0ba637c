/*
 * Reads imported books in the real reader and annotates them with highlights, notes and bookmarks,
 * then checks the book's own lists of labels and bookmarks as well as the screens. Most slots
 * import ferryTale's text and open it through openInReader, which returns only once a page of text
 * can take taps. Selections are made on the current page, so a test asks for that page again after
 * a turn. The EPUB and PDF slots need the corpus files, and reading aloud needs a speech
 * synthesiser.
 */
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/BookText.h"
#include "PageEngine/Labels/BookLabelController.h"
#include "PageEngine/Labels/BookLabelSelectedMenuView.h"
#include "Platform/Ui/Button.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Speech/QLSpeechTipVC.h"
#include "Speech/SpeechVoice.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/TextSelection.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

// Three headed chapters of twelve paragraphs, 36 in all. The count restarts in each chapter, so
// 第1夜 occurs three times. The tests select up to character 140 of the first page and read on to a
// second, so the text must not become much shorter.
QByteArray ferryTale()
{
    QString text;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += QString("第%1章 渡口\n").arg(chapter);
        for (int paragraph = 1; paragraph <= 12; ++paragraph) {
            text += QString("　　第%1夜，雨从傍晚下起，渡口的灯一盏一盏亮了。老船工问：“这么晚了，"
                            "还要过河？”她点点头，从包里取出一本旧书，封面已经磨白了。\n")
                        .arg(paragraph);
        }
    }
    return text.toUtf8();
}

/// Taps away a first-time tip, if one shows.
template<typename Tip>
bool tapAway()
{
    // True also when no tip shows, so the call suits a first opening and a later one. False means
    // that the tip outlasted the tap.
    if (QWidget *tip = find<Tip>())
        click(tip, tip->rect().center());
    return waitUntil([] { return find<Tip>() == nullptr; });
}

/// The reader on the book's first page of text, past the reader's first-time tip.
BookReaderVC *openInReader(Application &app, const BookPtr &book)
{
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, {});
    auto *reader = waitFor<BookReaderVC>();
    // The reader can exist before its page does. The page must be there, be of type Content and
    // have its view before it can take a selection.
    if (!reader || !waitUntil([&] {
            const BookPageVC *page = reader->readerModelController()->currentBookPageVC();
            return page && page->pageType == BookPageType::Content && page->displayView();
        }))
        return nullptr;
    settle();
    return tapAway<QLReaderTipVC>() ? reader : nullptr;
}

/// Opens the reader's menu, with nothing over it.
bool showMenu(BookReaderVC &reader)
{
    click(reader.view(), reader.view()->rect().center());
    // A read-aloud tip over the first menu lets the next tap through to the menu.
    return waitForText("朗读");
}

} // namespace

class AnnotationsTourTest : public QObject
{
    Q_OBJECT

private slots:
    void highlightsNotesAndTheirLists()
    {
        Application app;
        const BookPtr book = app.importBook("渡口.txt", ferryTale());
        QVERIFY(book);
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);

        BookPageVC *page = reader->readerModelController()->currentBookPageVC();
        // Start and end are character positions on the page. This range and the next, 90 to 120,
        // do not overlap, so they make two separate labels.
        BookLabelSelectedMenuView *menu = selectByHand(*page, 20, 60);
        QVERIFY(menu);
        screenshot("reader-selection");
        click(menu->buttonOfAction(LabelMenuAction::Mark));
        // A new selection brings its own menu, so the pointer is fetched again and not reused
        // after the click.
        menu = selectByHand(*page, 90, 120);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Note));
        QVERIFY(waitForText("写笔记"));
        typeInto(findText("笔记"), "灯一盏一盏亮起来，像在数着夜。");
        screenshot("reader-note");
        QVERIFY(clickText("保存"));
        screenshot("reader-highlights");
        // A note counts as a label just like a highlight, hence 2.
        QCOMPARE(book->bookLabels.size(), 2);

        QVERIFY(selectByHand(*page, 130, 140));
        // With a selection open, Escape ends only the editing; the reader must stay on screen.
        key(Qt::Key_Escape);
        QVERIFY(!page->bookLabelController()->isEditing());
        QVERIFY(reader->isOnScreen());

        // Starts and ends at character 100, inside the note made over 90 to 120, so this is a
        // touch on an existing label and not a new range.
        menu = selectByHand(*page, 100, 100);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Share));
        QVERIFY(waitForText("新浪微博"));
        screenshot("reader-share-sheet");
        key(Qt::Key_Escape);
        QVERIFY(waitForTextToGo("新浪微博"));

        click(reader->view(), reader->view()->rect().center());
        QVERIFY(waitUntil([] { return find<QLSpeechTipVC>() != nullptr; }));
        screenshot("reader-speech-tip");
        // The tap on a menu button closes the tip on its way.
        QVERIFY(clickText("书签"));
        QVERIFY(waitUntil([] { return !find<QLSpeechTipVC>(); }));
        // Waits for the bookmark itself, since the contents screen opened next is to list it.
        QVERIFY(waitUntil([&] { return book->bookMarks.size() == 1; }));
        QVERIFY(clickText("章节列表"));
        // This 书签 is picked after the contents are opened; the one above, in the reader's menu,
        // set the bookmark.
        QVERIFY(clickText("书签"));
        screenshot("contents-bookmarks");
        QVERIFY(clickText("笔记"));
        screenshot("contents-notes");

        key(Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return reader->isOnScreen(); }));
        click(reader->view(), reader->view()->rect().center());
        QVERIFY(waitForText("夜间模式"));
        // The tip belongs to the first menu only, so this second opening must come without it.
        QVERIFY(!find<QLSpeechTipVC>());
        QVERIFY(clickText("夜间模式"));
        key(Qt::Key_Escape);
        screenshot("reader-highlights-night");
    }

    void highlightsAreKeptWhenTheReaderCloses()
    {
        Application app;
        const BookPtr book = app.importBook("渡口.txt", ferryTale());
        QVERIFY(book);
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        BookPageVC *page = reader->readerModelController()->currentBookPageVC();
        BookLabelSelectedMenuView *menu = selectByHand(*page, 30, 44);
        QVERIFY(menu);
        click(menu->buttonOfAction(LabelMenuAction::Mark));
        // Copied now, to be compared with what storage gives back after the reader has closed.
        const TextRange marked = book->bookLabels.value(0)->range;

        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return find<BookReaderVC>() == nullptr; }));
        // Without this the lookup could hand back the very object that was marked, and the test
        // would prove nothing about storage.
        QLUserCacheManager::removeMemoryCacheBooks();
        const BookPtr stored = QLUserCacheManager::cachedBookWithBookId(book->bookId());
        QVERIFY(stored);
        QCOMPARE(stored->bookLabels.size(), 1);
        QCOMPARE(stored->bookLabels[0]->range, marked);
    }

    void readAloud()
    {
        // Asked before the application is made, so that a skip costs no launch.
        if (!SpeechVoice::isAvailable())
            QSKIP("The speech synthesiser is not installed");
        Application app;
        const BookPtr book = app.importBook("渡口.txt", ferryTale());
        QVERIFY(book);
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        QVERIFY(showMenu(*reader));
        QVERIFY(clickText("朗读"));
        QVERIFY(waitUntil([&] { return reader->speechController() != nullptr; }));
        // The controller can exist before a word is spoken; a range that is not empty shows that
        // the voice has begun.
        QVERIFY(waitUntil([&] { return !reader->speechController()->speakingRange().isEmpty(); }));
        screenshot("reader-speech");

        // A sentence that runs over the page's end is heard whole, before the page turns.
        SpeechVoice::setClockRate(40);
        QLBaseReaderController *model = reader->readerModelController();
        // Kept before the turn, because rcPageContent() follows the page on show.
        const QString firstPage = model->rcPageContent();
        // The page turns only after the voice has read to its end, so this wait has its own limit
        // of 60'000 ms.
        QVERIFY(waitUntil([&] { return model->rcPageIndex() == 1; }, 60'000));
        QVERIFY(waitUntil([&] { return !reader->speechController()->speakingRange().isEmpty(); }));
        const QString secondPage = model->rcPageContent();
        const qsizetype start = reader->speechController()->speakingRange().location;
        const bool isCut = !lastSentence(firstPage).trimmed().isEmpty();
        // If the first page breaks off in mid-sentence, the rest was already heard, so speech must
        // start past it; otherwise it starts within the first sentence. If that piece has 12
        // characters, a cut asks for a start of 12 or more, and no cut for less than 12.
        QCOMPARE(start >= firstSentence(secondPage).trimmed().size(), isCut);
        // The rate is static and would carry over to later tests.
        SpeechVoice::setClockRate(1);
        QVERIFY(clickText("退出朗读"));
        QVERIFY(waitUntil([&] { return reader->speechController() == nullptr; }));
    }

    void highlightsInAnEpubBook()
    {
        QL_REQUIRE_CORPUS();
        Application app;
        const BookPtr book = app.importBook(corpusPath("epub/luxun-fen.epub"));
        QVERIFY(book);
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        // Past the title pages, to one full of text.
        const auto current = [&] { return reader->readerModelController()->currentBookPageVC(); };
        for (int turns = 0; turns < 12 && current()->contentStr.length() < 200; ++turns) {
            key(Qt::Key_Right);
            settle();
        }
        BookPageVC *page = current();
        const qsizetype length = page->contentStr.length();
        // The loop also ends after 12 turns without a full page, so the length is checked again.
        QVERIFY(length >= 200);
        // Scales with the page: 200 characters give 66 to 91, a range of 25 that fits any page
        // accepted above.
        BookLabelSelectedMenuView *menu = selectByHand(*page, length / 3, length / 3 + 25);
        QVERIFY(menu);
        // The colour is chosen first and the same menu then marks; the single label expected below
        // shows that the choice of colour adds none.
        click(menu->buttonOfAction(LabelMenuColour{2}));
        click(menu->buttonOfAction(LabelMenuAction::Mark));
        QCOMPARE(book->bookLabels.size(), 1);
        screenshot("reader-epub-highlight");
    }

    void aPdfPageIsBookmarked()
    {
        QL_REQUIRE_CORPUS();
        Application app;
        const BookPtr book = app.importBook(corpusPath("pdf/debmake-zh-cn.pdf"));
        QVERIFY(book);
        // openInReader is not used here, because it waits for a page of type Content with text,
        // and this test needs only the reader.
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, {});
        auto *reader = waitFor<BookReaderVC>();
        QVERIFY(reader);
        QVERIFY(tapAway<QLReaderTipVC>());
        key(Qt::Key_Right);
        settle();
        click(reader->view(), reader->view()->rect().center());
        QVERIFY(clickText("书签"));
        QVERIFY(waitUntil([&] { return book->bookMarks.size() == 1; }));
        // One turn forward from the first page leads to page 2, which the bookmark's text names.
        QCOMPARE(book->bookMarks[0]->brief, "第2页");
        QVERIFY(clickText("书签管理"));
        QVERIFY(waitForText("书签"));
        screenshot("contents-pdf-bookmarks");
    }
};

QL_TEST(AnnotationsTourTest)
#include "AnnotationsTourTest.moc"
