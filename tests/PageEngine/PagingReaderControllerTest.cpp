#include "PageEngine/Controllers/ReaderControllerRegistry.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "PageEngine/SampleReader.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

SampleReader &openChapters(std::initializer_list<int> paragraphCounts)
{
    QList<StyledText> chapters;
    for (const int count : paragraphCounts)
        chapters.append({sampleProse(count)});
    return SampleReader::open(TurnPageAnimation::None, chapters);
}

} // namespace

class PagingReaderControllerTest : public QObject
{
    Q_OBJECT

    BookReaderSetting &m_setting = BookReaderSetting::sharedBookReaderSetting();

private slots:
    void init()
    {
        m_setting.reset();
        resizeWindow({375, 667});
    }

    void turnsThroughTheWholeBookAndBack()
    {
        SampleReader &reader = openChapters({9, 1, 14});
        QStringList places{reader.place()};
        QString read = reader.controller.rcPageContent();
        while (reader.container->turnPage(TurnDirection::Forward)) {
            places.append(reader.place());
            read += reader.controller.rcPageContent();
        }
        QCOMPARE(read, sampleProse(9) + sampleProse(1) + sampleProse(14));

        reader.controller.book()->clearSpaceCache();
        for (places.removeLast(); !places.isEmpty(); places.removeLast()) {
            QVERIFY(reader.container->turnPage(TurnDirection::Backward));
            QCOMPARE(reader.place(), places.back());
        }
        QVERIFY(!reader.container->turnPage(TurnDirection::Backward));
    }

    void opensAtTheSavedCharacter()
    {
        SampleReader &reader = openChapters({5, 40});
        SampleController &controller = reader.controller;
        controller.book()->readingChapterIndex = 1;
        controller.book()->setReadingSubIndex(1500);
        controller.rcSetupWhenEnterReaderWithPendingChapterIndex({});
        QCOMPARE(controller.rcCurPageVCType(), BookPageType::Placeholder);
        QVERIFY(!controller.rcCanMenuRespond() && !controller.rcSubIndex());

        QVERIFY(reader.place().startsWith("1:"));
        QVERIFY(controller.rcRangeOfThisPageInChapter().contains(1500));
        // The book keeps the character read, not the first of the page that holds it.
        QCOMPARE(controller.book()->readingSubIndex(), 1500);
        QCOMPARE(controller.rcReadingCharacter(), 1500);

        controller.rcJumpToSubIndexInChapterChapterIndexCompletionBlock(1'000'000, 1, {});
        reader.place();
        QCOMPARE(controller.rcRangeOfThisPageInChapter().end(), sampleProse(40).size());
        QCOMPARE(controller.rcPageIndex() + 1, controller.rcTotalPage());
    }

    void waitsForPagesThatAreNotCutYet()
    {
        SampleReader &reader = openChapters({1, 100, 100});
        SampleController &controller = reader.controller;

        // A completion runs when the chapter's first page is cut, and no other is.
        qsizetype cutAtTheTime = 0;
        controller.rcJumpToChapterIndexCompletionBlock(1, [&](bool) {
            cutAtTheTime = controller.rcTotalPageOfChapterIndex(1);
            reader.container->turnPage(TurnDirection::Forward);
        });
        QCOMPARE(reader.place(), "1:1");
        QCOMPARE(cutAtTheTime, 1);

        controller.rcJumpToChapterIndexCompletionBlock(2, [&](bool) {
            controller.rcJumpToSubIndexInChapterChapterIndexCompletionBlock(6000, 2, {});
        });
        reader.place();
        QVERIFY(controller.rcRangeOfThisPageInChapter().contains(6000));
    }

    void newJumpReplacesTheRunningOne()
    {
        SampleReader &reader = openChapters({1, 30, 30});
        QStringList ended;
        reader.controller.rcJumpToChapterIndexCompletionBlock(1, [&](bool) { ended << "1"; });
        reader.controller.rcJumpToChapterIndexCompletionBlock(2, [&](bool) { ended << "2"; });
        QCOMPARE(reader.place(), "2:0");
        reader.controller.rcJumpToChapterIndexCompletionBlock(2, [&](bool) { ended << "same"; });
        QCOMPARE(ended, QStringList{"2"});
    }

    void errorPageCanBeLeftAndTriedAgain()
    {
        SampleReader &reader = openChapters({1, 0, 1});
        SampleController &controller = reader.controller;
        key(Qt::Key_Right);
        QCOMPARE(reader.place(), "1:0");
        QCOMPARE(controller.rcCurPageVCType(), BookPageType::Error);
        QCOMPARE(controller.book()->readingChapterIndex, 0);
        QVERIFY(controller.rcCanMenuRespond());
        screenshot("page-error");

        key(Qt::Key_Right);
        QCOMPARE(reader.place(), "2:0");
        key(Qt::Key_Left);
        QCOMPARE(reader.place(), "1:0");

        controller.chapterTexts[1] = {"找到了"};
        QVERIFY(clickText("重新加载"));
        QCOMPARE(reader.place(), "1:0");
        QCOMPARE(controller.rcPageContent(), "找到了");
    }

    void newLayoutKeepsTheFirstCharacterOnScreen()
    {
        SampleReader &reader = openChapters({20, 120});
        SampleController &controller = reader.controller;
        controller.rcJumpToSubIndexInChapterChapterIndexCompletionBlock(5000, 1, {});

        const std::function<void()> changes[]{
            [&] { m_setting.fontSize = 26, controller.rcFontChanged(); },
            [&] {
                resizeWindow({667, 480});
            },
            [&] { m_setting.lineHeight = 3, controller.rcFontChanged(); },
            [&] {
                // Further changes arrive before the first has its page.
                m_setting.fontSize = 12, controller.rcFontChanged();
                m_setting.fontSize = 20, controller.rcFontChanged();
                controller.rcReloadPageWithTextColor();
            },
        };
        reader.place();
        // Every new page begins before this one, which stays on screen.
        const qsizetype anchor = *controller.rcSubIndex();
        for (const auto &change : changes) {
            reader.place();
            const TextRange before = controller.rcRangeOfThisPageInChapter();
            change();
            reader.place();
            QVERIFY(controller.rcRangeOfThisPageInChapter() != before);
            QVERIFY(controller.rcRangeOfThisPageInChapter().contains(anchor));
            QCOMPARE(reader.page().contentStr.style.font.pixelSize(), m_setting.fontSize);
            QCOMPARE(reader.page().contentStr.style.box, reader.size() - QSize(50, 90));
        }

        controller.rcJumpToChapterIndexCompletionBlock(0, {});
        QCOMPARE(reader.place(), "0:0");
        QCOMPARE(reader.page().contentStr.style.font.pixelSize(), 20);
    }

    void burstOfResizesEndsOnTheLastSize()
    {
        SampleReader &reader = openChapters({120});
        reader.controller.rcJumpToSubIndexInChapterChapterIndexCompletionBlock(5000, 0, {});
        reader.place();
        const qsizetype first = *reader.controller.rcSubIndex();
        for (int width = 380; width < 480; width += 20)
            AppWindow::shared().resize(width, 667);
        reader.place();
        QVERIFY(reader.controller.rcRangeOfThisPageInChapter().contains(first));
        QCOMPARE(reader.page().contentStr.style.box.width(), 460 - 50);
    }

    void searchPreviewFillsItselfAndMarksTheHits()
    {
        SampleReader &reader = openChapters({1, 40});
        const qsizetype hit = sampleProse(40).lastIndexOf("老船工");
        BookPageVC *preview =
            reader.controller.rcPageVCForChapterIndexCharacterInChapterSearchContent(1, hit,
                                                                                     "老船工");
        QCOMPARE(preview->pageType, BookPageType::Placeholder);
        QCOMPARE(reader.place(), "0:0");

        const QList<HighLightItem> marks = preview->displayView()->userLabelHighlights();
        QCOMPARE(marks.size(), preview->contentStr.string().count("老船工"));
        QCOMPARE(marks.back().range, (TextRange{hit - preview->contentLocationInChapter, 3}));
    }

    void readAloudTurnsPagesAndStopsAtTheEnds()
    {
        SampleReader &reader = openChapters({1, 20, 0});
        QStringList answers;
        for (const qsizetype chapter : {-1, 3, 1, 2}) {
            reader.controller.rcPrepareForSpeechChapterIndexWithBlock(
                chapter,
                [&](bool succeeded, const QString &tip) { answers << (succeeded ? "ok" : tip); });
            reader.place();
        }
        QCOMPARE(answers, (QStringList{"已经是第一章了", "已经是最后一章了", "ok", ""}));

        reader.controller.rcTurnNextPageToPageIndexWithSpeechingContentRange(1, {4, 9});
        QCOMPARE(reader.place(), "1:1");
        QCOMPARE(reader.page().displayView()->pendingSpeechContentHighLightItem()->range,
                 (TextRange{4, 9}));
    }

    void bookMarkBelongsToThePageOfItsCharacter()
    {
        SampleReader &reader = openChapters({20});
        const qsizetype end = reader.controller.rcRangeOfThisPageInChapter().end();
        QList<BookMarkPtr> &marks = reader.controller.book()->bookMarks;
        for (const auto &[chapter, character] : {std::pair{0, end - 1}, {0, end}, {1, 0}}) {
            marks.append(std::make_shared<BookMark>());
            marks.back()->chapterIndex = chapter;
            marks.back()->subIndex = character;
        }
        QCOMPARE(reader.controller.rcBookMarksInThisPage(), marks.first(1));
    }

    void cutsAChapterAsTheReaderDoesWithoutShowingIt()
    {
        SampleReader &reader = openChapters({1, 30, 0});
        SampleController &controller = reader.controller;
        controller.hasBigTitles = true;
        QList<TextRange> readerPages;
        controller.rcJumpToChapterIndexCompletionBlock(1, {});
        QCOMPARE(reader.place(), "1:0");
        do
            readerPages.append(controller.rcRangeOfThisPageInChapter());
        while (reader.container->turnPage(TurnDirection::Forward) && reader.place() != "2:0");

        QList<TextRange> cutPages;
        bool finished = false;
        const std::shared_ptr<ChapterContentManager> paginator =
            controller.cutChapterIndexWithBlock(1, [&](const PagingProgress &progress) {
                cutPages.append(progress.range);
                finished = progress.isFinished();
            });
        QVERIFY(paginator && waitUntil([&] { return finished; }));
        QCOMPARE(cutPages, paginator->pageRanges());
        QCOMPARE(cutPages, readerPages);
        QCOMPARE(reader.place(), "2:0");

        finished = false;
        const std::shared_ptr<ChapterContentManager> empty =
            controller.cutChapterIndexWithBlock(2, [&](const PagingProgress &progress) {
                finished = progress.step == PagingStep::NoText;
            });
        QVERIFY(empty && waitUntil([&] { return finished; }));
        QVERIFY(!controller.cutChapterIndexWithBlock(3, {}));
    }

    /// The pages stay with the reader's own chapters: a snapshot for a worker shares the chapters
    /// without them, and turning into a chapter that a snapshot shares leaves the snapshot's be.
    void snapshotsLeaveThePagesToTheReader()
    {
        SampleReader &reader = openChapters({9, 3, 4});
        const BookPtr book = reader.controller.book();
        const auto hasPages = [](const ChapterPtr &chapter) {
            return chapter->chapterContentManager != nullptr;
        };
        QVERIFY(hasPages(book->chapters.value(0)));
        const BookPtr snapshot = book->textSnapshot();
        QVERIFY(std::ranges::none_of(snapshot->chapters, hasPages));
        QCOMPARE(snapshot->chapters.value(1), book->chapters.value(1));

        while (!reader.place().startsWith("1:"))
            QVERIFY(reader.container->turnPage(TurnDirection::Forward));
        QVERIFY(sampleProse(3).startsWith(reader.controller.rcPageContent()));
        QVERIFY(hasPages(book->chapters.value(1)));
        QVERIFY(std::ranges::none_of(snapshot->chapters, hasPages));
        QCOMPARE(snapshot->chapters.value(1)->vn, book->chapters.value(1)->vn);
        QCOMPARE(snapshot->chapters.value(2), book->chapters.value(2));

        QVERIFY(reader.container->turnPage(TurnDirection::Backward));
        QVERIFY(reader.place().startsWith("0:"));
        QVERIFY(sampleProse(9).endsWith(reader.controller.rcPageContent()));
    }

    void registryPicksTheControllerByKindAndSource()
    {
        const auto book = std::make_shared<Book>();
        book->bookSource = BookSourceType::HeRead;
        QCOMPARE(ReaderControllerRegistry::kindOf(*book), ReaderKind::HeRead);
        book->bookSource = BookSourceType::Unchosen;
        QCOMPARE(ReaderControllerRegistry::kindOf(*book), std::nullopt);

        book->isLocalFile = true;
        QVERIFY(!QLBaseReaderController::readerControllerForBook(book));
        ReaderControllerRegistry::add<QLBaseReaderController>(LocalBookType::Txt);
        QCOMPARE(QLBaseReaderController::readerControllerForBook(book)->book(), book);
        QCOMPARE(ReaderControllerRegistry::kindOf(*book), std::nullopt);
        book->localBookType = LocalBookType::Unknown;
        QVERIFY(!QLBaseReaderController::readerControllerForBook(book));
    }
};

QL_TEST(PagingReaderControllerTest)
#include "PagingReaderControllerTest.moc"
