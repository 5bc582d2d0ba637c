/*
 * Drives the contents screen of a book through taps, and checks which chapters it lists and where
 * it sends the reader. Contents pushes the screen over a page with a Reader as both of its
 * delegates, and that Reader records the chapter indexes it is told to jump to. The books are
 * built in memory, imported from an EPUB, or filled page by page through a replaced chapter
 * provider.
 */
#include "Annotations/BookLabelListDelegate.h"
#include "Foundation/Books/BookProviders.h"
#include "LocalBooks/Epub/EpubFixture.h"
#include "LocalBooks/Registration.h"
#include "Reader/Contents/BookCategoryDelegate.h"
#include "Reader/Contents/QLBookLabelMarkCategoryVC.h"
#include "Shell/Controls/ListView.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

// The announced count may exceed the chapters that are there: 500 chapters with 1,200 announced
// stand for a list loaded in part. An oid counts from 1, while rows and jumps count from 0.
BookPtr bookWithChapters(int count, qint64 announced, bool isLocal)
{
    auto book = std::make_shared<Book>();
    book->isLocalFile = isLocal;
    book->vct = announced;
    QList<ChapterPtr> chapters;
    for (int index = 0; index < count; ++index) {
        auto chapter = std::make_shared<Chapter>();
        chapter->oid = index + 1;
        chapter->vn = QString("第%1章").arg(index + 1);
        chapters.append(chapter);
    }
    book->chapters = chapters;
    return book;
}

/// Stands for the reading screen.
class Reader final : public BookCategoryDelegate, public BookLabelListDelegate
{
public:
    void jumpToChapterIndexCompletionBlock(qsizetype chapterIndex,
                                           std::function<void(bool)>) override
    {
        // Only the index is kept; the completion block is not called.
        jumps.append(chapterIndex);
    }
    void jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype, qsizetype,
                                                            std::function<void(bool)>) override
    {}
    void bookLabelVCWillDisappear() override {}
    void addCurrentBookMark() override {}

    QList<qsizetype> jumps;
};

/// The contents over a page, as the reader pushes them.
class Contents
{
public:
    explicit Contents(const BookPtr &book)
    {
        stack = showScreen(new Screen);
        stack->push(std::make_unique<QLBookLabelMarkCategoryVC>(book, reader, reader),
                    Animated::No);
        settle();
    }

    /// The chapter list, or the selections while their panel is open.
    ListView *list() const
    {
        // If several lists are visible, the last one found wins; if none is, the result is null.
        ListView *shown = nullptr;
        for (auto *each : stack->topScreen()->findChildren<ListView *>()) {
            if (each->isVisible())
                shown = each;
        }
        return shown;
    }

    void tapRow(int row) const
    {
        // The click goes to a point of the viewport, so the row must be scrolled into view first,
        // and the list at rest, before its rectangle is taken.
        list()->scrollToRow(row, Qt::AlignTop);
        settle();
        click(list()->viewport(), list()->rowRect(row).center());
        settle();
    }

    Reader reader;
    NavigationController *stack = nullptr;
};

} // namespace

class BookCategoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerLocalBooks(); }

    void groupsChaptersInHundredsAndJumps()
    {
        // 250 chapters make three selections: 1 to 100, 101 to 200 and 201 to 250. Reading index
        // 145 is chapter 146, so the second one is named at first. Row 2 of the panel is the third
        // selection, which brings row 200 to the top of the list.
        const BookPtr book = bookWithChapters(250, 0, true);
        book->readingChapterIndex = 145;
        Contents contents(book);
        QVERIFY(findText("共250章"));
        QVERIFY(clickText("选集101～200"));
        contents.tapRow(2);
        QVERIFY(waitForText("选集201～250"));
        QCOMPARE(contents.list()->rowAt({}), 200);

        // Rows count through the whole book, not from the start of the selection, so row 203 is
        // chapter index 203. The jump also takes the contents off the stack.
        contents.tapRow(203);
        QCOMPARE(contents.reader.jumps, QList<qsizetype>{203});
        QVERIFY(waitUntil([&] { return !contents.stack->find<QLBookLabelMarkCategoryVC>(); }));
    }

    void listsNoItemThatOnlyLinksReach()
    {
        const BookPtr book = importEpub(epubWithANoteOutOfOrder());
        // The book has three chapters, but the count and the rows leave one out.
        QCOMPARE(book->chapters.size(), 3);
        Contents contents(book);
        QVERIFY(findText("共2章"));
        QCOMPARE(contents.list()->rowCount(), 2);
        contents.tapRow(1);
        QCOMPARE(contents.reader.jumps, QList<qsizetype>{1});
    }

    void loadsTheListPageByPageToReachASelection()
    {
        // A source of 1,200 chapters that answers a page of 500 at a time.
        auto &pages = BookProviders::shared().nextChapterPage;
        // The providers are shared by the whole process, so the old ones are kept here and put
        // back at the end.
        const auto saved = pages;
        QList<qsizetype> asked;
        pages[BookSourceType::ContentServer] = [&asked](const BookPtr &book,
                                                        BookProviders::ChapterPageHandler handler) {
            // A page starts where the loaded chapters end: from 500 it gives indexes 500 to 999,
            // and from 1,000 the last 200.
            const qsizetype first = book->chapters.size();
            asked.append(first);
            QList<ChapterPtr> page;
            for (qsizetype index = first; index < std::min<qsizetype>(first + 500, 1200); ++index) {
                auto chapter = std::make_shared<Chapter>();
                chapter->oid = index + 1;
                chapter->vn = QString("第%1章").arg(index + 1);
                page.append(chapter);
            }
            handler(page);
        };
        const BookPtr book = bookWithChapters(500, 1200, false);
        book->isTempBook = true;
        Contents contents(book);
        QVERIFY(clickText("选集1～100"));
        // Row 10 is the selection from chapter 1,001, whose first index, 1,000, lies two pages
        // beyond the 500 loaded chapters.
        contents.tapRow(10);
        QVERIFY(waitForText("选集1001～1100"));
        QTRY_COMPARE(contents.list()->rowAt({}), 1000);
        contents.tapRow(1099);
        QCOMPARE(contents.reader.jumps, QList<qsizetype>{1099});
        QCOMPARE(book->chapters.size(), 1200);
        QCOMPARE(asked.first(), 500);
        pages = saved;
    }

    void loadsASelectionBeyondTheLoadedChaptersAndTellsOfFailure()
    {
        // Exactly one page of the online list is there.
        Contents contents(bookWithChapters(500, 700, false));
        QVERIFY(findText("共700章"));
        const ToastLog toasts;
        QVERIFY(clickText("选集1～100"));
        // Row 5 is the selection from chapter 501, the first that is not loaded. The toast log is
        // made before this tap so that it catches the message.
        contents.tapRow(5);
        // Nothing serves chapter lists here, so the load fails, and says so.
        QVERIFY(toasts.waitFor("加载章节列表出错"));
        QCOMPARE(contents.reader.jumps, QList<qsizetype>{});
    }
};

QL_TEST(BookCategoryTest)
#include "BookCategoryTest.moc"
