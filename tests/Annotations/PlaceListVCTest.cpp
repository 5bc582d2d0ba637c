/*
 * Tests the list of bookmarks and the list of notes over a made-up book: going to a place,
 * deleting, drawing the date and measuring many rows. annotatedBook() supplies two chapters with
 * two bookmarks and two notes, and ReaderStandIn records what the list tells its delegate.
 * showList() puts the list on screen and waits for rows, so it suits only books that have entries.
 * Clicks go to the viewport at rectangles that the list itself gives, so the tests do not depend
 * on fixed positions.
 */
#include "Annotations/PlaceListVC.h"
#include "Foundation/Record/Fields.h"
#include "Platform/Core/Queues.h"
#include "Shell/Controls/ListView.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QScrollBar>

using namespace ql;
using namespace ql::test;

namespace {

/// Chapter texts read on the main thread, which a book with notes all over would stall.
std::atomic_int chapterReadsOnMainThread = 0;

/// A book whose every chapter has the same text. It is a record of its own, so that its snapshots
/// read the same text.
class ChapterTextBook : public Book
{
    QL_RECORD(Book)

public:
    QString pureTextContentOfChapterIndex(qsizetype) const override
    {
        // Reads on other threads are allowed and not counted. The text has ten characters, at
        // positions 0 to 9, and the note ranges below are chosen against it.
        if (isMainThread())
            ++chapterReadsOnMainThread;
        return "一二三四五六七八九十";
    }
};

const RecordType &ChapterTextBook::staticRecordType()
{
    static const RecordType type = describeRecord<ChapterTextBook>("ChapterTextBook", {});
    return type;
}

// -1 stands for no jump so far, which the deletion test uses to see that a click on the bin was
// not taken for a click on the row.
struct Jump
{
    qsizetype subIndex = -1;
    qsizetype chapterIndex = -1;
};

class ReaderStandIn final : public BookLabelListDelegate
{
public:
    void jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex,
                                                            qsizetype chapterIndex,
                                                            std::function<void(bool)>) override
    {
        // Only the place is recorded. The completion block is not called, so nothing that waits
        // for it will run in these tests.
        jump = {subIndex, chapterIndex};
    }
    void bookLabelVCWillDisappear() override { ++closings; }
    void addCurrentBookMark() override {}

    Jump jump;
    int closings = 0;
};

BookPtr annotatedBook()
{
    auto book = std::make_shared<ChapterTextBook>();
    book->bookName = "渡口旧事";
    for (const char *name : {"第一章 雨夜", "第二章 渡口"}) {
        auto chapter = std::make_shared<Chapter>();
        chapter->vn = name;
        book->chapters.items().append(std::move(chapter));
    }
    // The later chapter comes first on purpose. The lists are expected to keep the book's order,
    // so row 1 of the bookmarks leads to chapter 0 at 40.
    for (const auto &[chapter, at, brief] :
         {std::tuple{1, 120, "船到河心"}, std::tuple{0, 40, "灯笼一晃"}}) {
        auto mark = std::make_shared<BookMark>();
        mark->chapterIndex = chapter;
        mark->subIndex = at;
        mark->brief = brief;
        book->bookMarks.append(mark);
    }
    // A range is a start and a length: {2, 3} covers 三四五. {8, 30} would reach position 38 in a
    // text of ten characters, so the list also meets a range that runs past the end.
    for (const auto &[chapter, range, note] :
         {std::tuple{1, TextRange{2, 3}, "三四五"}, std::tuple{0, TextRange{8, 30}, ""}}) {
        auto label = std::make_shared<BookLabel>();
        label->chapterIndex = chapter;
        label->range = range;
        label->labelContent = note;
        book->bookLabels.append(label);
    }
    return book;
}

/// The notes' texts come from a worker.
PlaceListVC *showList(PlaceListVC *list)
{
    showScreen(list);
    settle();
    // QVERIFY cannot be used in a function that returns a value, so a timeout gives a warning here
    // and the caller's own checks fail afterwards.
    if (!waitUntil([list] { return list->rowCount() > 0; }))
        qWarning("The list shows no rows");
    return list;
}

} // namespace

class PlaceListVCTest : public QObject
{
    Q_OBJECT

private slots:
    void eachListGoesToItsPlaces_data()
    {
        QTest::addColumn<bool>("isBookMarks");
        QTest::addColumn<int>("row");
        QTest::addColumn<qsizetype>("subIndex");
        QTest::addColumn<qsizetype>("chapterIndex");
        // The casts are needed because Qt Test matches a value's type with its column, and a plain
        // 40 would be an int.
        QTest::newRow("bookmark") << true << 1 << qsizetype(40) << qsizetype(0);
        QTest::newRow("note") << false << 0 << qsizetype(2) << qsizetype(1);
    }

    void eachListGoesToItsPlaces()
    {
        QFETCH(bool, isBookMarks);
        QFETCH(int, row);
        ReaderStandIn reader;
        const BookPtr book = annotatedBook();
        PlaceListVC *list = showList(isBookMarks ? PlaceListVC::bookMarkListVC(book, reader)
                                                 : PlaceListVC::bookLabelListVC(book, reader));
        screenshot(isBookMarks ? "bookmark-list" : "note-list");
        QCOMPARE(list->rowCount(), 2);
        // The counter is not reset between tests, so this also covers earlier reads on the main
        // thread.
        QCOMPARE(chapterReadsOnMainThread, 0);
        click(list->listView()->viewport(), list->listView()->rowRect(row).center());
        QTEST(reader.jump.subIndex, "subIndex");
        QTEST(reader.jump.chapterIndex, "chapterIndex");
    }

    void theBinRemovesOneRowFromTheBook()
    {
        ReaderStandIn reader;
        const BookPtr book = annotatedBook();
        // Holds the second note, so that the check below can tell which of the two was removed and
        // not just that one is left.
        const BookLabelPtr kept = book->bookLabels[1];
        PlaceListVC *list = showList(PlaceListVC::bookLabelListVC(book, reader));
        click(list->listView()->viewport(), list->deleteButtonRect(0).center());
        QCOMPARE(book->bookLabels, QList<BookLabelPtr>{kept});
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(reader.jump.chapterIndex, -1);

        // The last one gone, the list says that there is none.
        QVERIFY(!findText("还没有笔记"));
        // The remaining note has moved up to row 0, so its bin is asked for again.
        click(list->listView()->viewport(), list->deleteButtonRect(0).center());
        QVERIFY(book->bookLabels.isEmpty());
        QVERIFY(waitForText("还没有笔记"));
        QVERIFY(!list->listView()->isVisible());

        // Leaving tells the reader, whose pages may still draw the removed highlight.
        showScreen(new Screen);
        QVERIFY(waitUntil([&] { return reader.closings == 1; }));
    }

    /// A chapter name too long for the row's first line gives way to the date, which reads the
    /// same as beside a row with no name at all.
    void aLongChapterNameLeavesTheDateWhole()
    {
        const BookPtr book = annotatedBook();
        const QDateTime date(QDate(2026, 12, 29), QTime(12, 21));
        for (const BookMarkPtr &mark : book->bookMarks) {
            mark->createdDate = date;
            // Both rows get the same date and the same text, so that the chapter name is the only
            // difference left between them.
            mark->brief = "船到河心";
        }
        // Eight characters repeated four times make 32, too many for the line. The other bookmark
        // gets no name and serves as the pattern.
        book->bookMarks[0]->chapterName = QString("发矫诏诸镇应曹公").repeated(4);
        book->bookMarks[1]->chapterName.clear();
        ReaderStandIn reader;
        PlaceListVC *list = showList(PlaceListVC::bookMarkListVC(book, reader));
        QWidget *viewport = list->listView()->viewport();
        const QImage pixels = shownPixels(viewport);
        const auto dateCorner = [&](int row) {
            const QRect rect = list->listView()->rowRect(row);
            // Takes the right third of the row, where the date stands. At a width of 375 that
            // starts at 250 and is 125 wide, and the copy takes in only the top 30 pixels.
            const int left = rect.width() * 2 / 3;
            return pixels.copy(QRect(left, rect.top(), rect.width() - left, 30));
        };
        QCOMPARE(dateCorner(0), dateCorner(1));
    }

    /// A long list is measured as it shows and then bit by bit: every note gets its row, each as
    /// high as the same note's in a short list.
    void aLongListShowsEveryNoteAtItsHeight()
    {
        // No note, a short one and one of 156 characters, chosen to give three different row
        // heights.
        const QStringList notes{"", "渡口", QString("夜雨不止，船家说明日再渡。").repeated(12)};
        const auto bookOf = [&](int count) {
            const BookPtr book = annotatedBook();
            book->bookLabels.clear();
            for (int index = 0; index < count; ++index) {
                auto label = std::make_shared<BookLabel>();
                label->chapterIndex = index % 2;
                // Each label covers the whole chapter text, which is the same in both chapters, so
                // only the note can change a row's height.
                label->range = {0, 10};
                label->labelContent = notes[index % notes.size()];
                book->bookLabels.append(label);
            }
            return book;
        };
        const auto heightsOf = [](const PlaceListVC *list) {
            QList<int> heights;
            for (int row = 0; row < list->rowCount(); ++row)
                heights.append(list->listView()->rowRect(row).height());
            return heights;
        };

        ReaderStandIn reader;
        const QList<int> eachNote =
            heightsOf(showList(PlaceListVC::bookLabelListVC(bookOf(notes.size()), reader)));
        // If two of the heights were equal, the comparison further down could not tell their notes
        // apart.
        QVERIFY(eachNote[0] < eachNote[1] && eachNote[1] < eachNote[2]);

        constexpr int count = 6'000;
        PlaceListVC *list = showList(PlaceListVC::bookLabelListVC(bookOf(count), reader));
        QCOMPARE(list->rowCount(), count);
        ListView *rows = list->listView();
        // The heights are read only after measuring has finished, because a row not yet measured
        // need not have its final height.
        QVERIFY(waitUntil([&] { return rows->isFullyMeasured(); }));
        const QList<int> heights = heightsOf(list);
        int total = 0;
        for (int row = 0; row < count; ++row) {
            // The notes repeat every three rows, so row 4 has to be as high as row 1 of the short
            // list.
            QCOMPARE(heights[row], eachNote[row % notes.size()]);
            total += heights[row];
        }
        // A scroll bar's maximum is the content height less the visible part: 1000 of content in a
        // viewport of 400 gives 600. Adding the viewport back must give the sum of all rows.
        QCOMPARE(rows->verticalScrollBar()->maximum() + rows->viewport()->height(), total);
    }
};

QL_TEST(PlaceListVCTest)
#include "PlaceListVCTest.moc"
