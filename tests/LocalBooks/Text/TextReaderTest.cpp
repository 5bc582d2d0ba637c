/*
 * Reads local text books through the real import, chaptering and reader controller, and checks
 * that no text is lost, that places survive a new division into chapters, and that the progress
 * view blocks the window just while it should. The generated novels number their lines, so a test
 * can tell from a page's text where it landed. Opening a book starts work that ends later, hence
 * the wait for a page before most checks. The tests share one signed-in user and the book cache.
 */
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/Importing.h"
#include "LocalBooks/Support/TaggedBooks.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QThread>

using namespace ql;
using namespace ql::test;

namespace {

/// A book open in the window, with pages that turn at once.
class Reading
{
public:
    // The container is in a shown screen before the controller gets it, and the controller has it
    // before setup starts. Turning without animation lets readToEnd go straight from one page to
    // the next.
    explicit Reading(const BookPtr &book)
        : controller(QLBaseReaderController::readerControllerForBook(book))
    {
        auto *screen = new Screen;
        screen->setNavigationBarHidden(true);
        m_container = PXPageViewControllerProtocol::pageViewControllerWithAnimationType(
            TurnPageAnimation::None, screen->view());
        fillWith(screen->view(), m_container);
        showScreen(screen);
        controller->setPageViewController(m_container);
        controller->rcSetupWhenEnterReaderWithPendingChapterIndex(std::nullopt);
    }

    const BookPageVC &page() const { return *controller->currentBookPageVC(); }

    [[nodiscard]] bool waitForPage() const
    {
        return waitUntil([&] { return controller->rcCanMenuRespond(); });
    }

    /// The text of every page from this one on.
    QString readToEnd()
    {
        QString text;
        do {
            // A page that does not load leaves "stuck" in the text, so the comparison with the
            // book fails instead of passing over the gap.
            text += waitForPage() ? controller->rcPageContent() : "stuck";
        } while (m_container->turnPage(TurnDirection::Forward));
        return text;
    }

    const std::unique_ptr<QLBaseReaderController> controller;

private:
    PXPageViewControllerProtocol *m_container;
};

QString withoutSpace(QString text)
{
    // Removes full-width blanks too, which the novels use as indents.
    return text.removeIf([](QChar character) { return character.isSpace(); });
}

/// Four chapters, with indents and blank lines that the page does not show.
QString novel(const QString &lineEnd = "\n")
{
    QString text;
    for (int chapter = 1; chapter <= 4; ++chapter) {
        text += QString("第%1章 过门").arg(chapter) + lineEnd;
        // A line has 24 characters and two line ends. With its title of 7, a chapter has 2607
        // characters and the novel 10428, just enough for it to be divided at all; a shorter novel
        // would stay one chapter. The numbers run from 100 to 199 so that they have equal width.
        for (int line = 100; line < 200; ++line)
            text += QString("　　　　　　这是%1之%2，说来话长，从头讲起。").arg(chapter).arg(line)
                    + lineEnd + lineEnd;
    }
    return text;
}

/// Two chapters after the author's line. One sentence mentions a chapter in passing.
QString scholars()
{
    QString text = "作者：吴敬梓\n";
    for (const QString chapter : {"一", "二"}) {
        text += "第" + chapter + "回 说楔子敷陈大义\n";
        for (int line = 0; line < 300; ++line) {
            // Comes just before the line numbered 100, and the wrapped sentence below just before
            // 200. Both hold a chapter mark that must not start a chapter.
            if (line == 100)
                text += "　　王冕道：“…他的老婆不跳第四回井，也不是好女人。”\n";
            // A line wrapped at a fixed width in the middle of a sentence.
            if (line == 200)
                text += "　　他说：“这酒你吃了\n第二回了．你怎么尝不出来？”\n";
            text += QString("　　这是%1回之%2，人生南北多歧路。\n").arg(chapter).arg(line);
        }
    }
    return text;
}

} // namespace

class TextReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerLocalBooks();
        signIn();
    }

    // Runs before each test and data row, because one test switches to Traditional Chinese and the
    // expected texts are Simplified.
    void init() { AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese); }

    void showsEveryCharacter_data()
    {
        QTest::addColumn<QByteArray>("file");
        QStringEncoder utf16(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        // The row's name is also the name of the imported file, so its ending matters. The three
        // text files differ in encoding and in line ends, yet must read the same.
        QTest::newRow("utf8.txt") << novel().toUtf8();
        QTest::newRow("gb18030.txt") << QByteArray(QStringEncoder("GB18030")(novel("\r\n")));
        QTest::newRow("utf16.txt") << QByteArray(utf16(novel("\r")));
        // Turns the kind of the offsets table from 131 into 129, so the file has no table of that
        // kind and the four chapters must come from the text.
        QTest::newRow("no chapter table.umd")
            << umdFile({"题", {}, {novel()}}).replace("#\x83", "#\x81");

        // The novel's 10428 characters divide evenly, so each piece of 2607 starts with its title,
        // and the first line of the piece can serve as the chapter's name.
        const qsizetype quarter = novel().size() / 4;
        TaggedBook book{"题"};
        for (int chapter = 0; chapter < 4; ++chapter) {
            book.chapterTexts << novel().mid(chapter * quarter, quarter);
            book.chapterTitles << book.chapterTexts.last().section('\n', 0, 0);
        }
        QTest::newRow("a.qeb") << qebFile(book);
    }

    void showsEveryCharacter()
    {
        QFETCH(QByteArray, file);
        const BookPtr book = importBook(QTest::currentDataTag(), file);
        QVERIFY(book);
        Reading reading(book);
        // Reading to the end comes first: the last check needs the last page on show.
        QCOMPARE(withoutSpace(reading.readToEnd()), withoutSpace(novel()));
        QCOMPARE(book->chapters.size(), 4);
        QCOMPARE(reading.page().chapterName, "第4章 过门");
    }

    void chaptersOnceAndReopensWhereItWasLeft()
    {
        const BookPtr imported = importBook("novel.txt", novel().toUtf8());
        const auto reloaded = [&] {
            // Waits for pending saves before emptying the memory cache, so the book returned has
            // been through storage and shows what was really kept.
            QLUserCacheManager::waitForBookSaves();
            QLUserCacheManager::removeMemoryCacheBooks();
            return QLUserCacheManager::cachedBookWithBookId(imported->bookId());
        };

        // Another book is ahead in the queue.
        chaptering(importBook("other.txt", "别的书"));
        Reading first(imported);
        // Checked before any wait: the view must be up as soon as the book opens, and gone when
        // its first page is there.
        QVERIFY(ViewUtils::isProgressViewShown());
        QVERIFY(first.waitForPage());
        QVERIFY(!ViewUtils::isProgressViewShown());
        QCOMPARE(reloaded()->chapters.size(), 4);

        first.controller->rcJumpToSubIndexInChapterChapterIndexCompletionBlock(1000, 2, {});
        QVERIFY(first.waitForPage());
        // The range of the page that holds character 1000 of the third chapter. The reopened book
        // must show the very same range.
        const TextRange left = first.page().rangeInChapter();
        imported->save();

        // The page now shows converted text, while the place must still count the same characters.
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        Reading second(reloaded());
        // No progress view at opening means that the stored chapters were used.
        QVERIFY(!ViewUtils::isProgressViewShown());
        QVERIFY(second.waitForPage());
        QCOMPARE(second.page().chapterIndex, 2);
        QVERIFY(second.page().rangeInChapter() == left && left.contains(1000));
        QVERIFY(second.controller->rcPageContent().contains("說來話長"));
    }

    void chaptersAgainWhatOlderRulesCutAndKeepsThePlace()
    {
        const QString text = scholars();
        const BookPtr book = importBook("儒林外史.txt", text.toUtf8());
        // As cut before: a title anywhere in a line, and the author's line took the first name;
        // then a title at the start of any line, also one that goes on with a sentence.
        const qsizetype passing = text.indexOf("第四回");
        const qsizetype wrapped = text.indexOf("第二回了");
        // The blank after the mark tells the real title from the wrapped sentence, which also
        // starts with 第二回.
        const qsizetype second = text.indexOf("第二回 ");
        const QString line = text.sliced(passing).section('\n', 0, 0);
        // Recreates a division into four: the start, the passing mention, the wrapped sentence and
        // the real second chapter. The proper division has two, so chapters 0 to 2 fall together
        // into 0, and 3 becomes 1.
        setChaptersFromTable(*book, {"开始", line, "第二回了．你怎么尝不出来？”", "第二回"},
                             {0, passing, wrapped, second}, text.size());
        const QString place = "一回之200，";
        const QString marked = "二回之10";
        book->readingChapterIndex = 2;
        book->setReadingSubIndex(localBookContentOfChapterIndex(*book, 2).indexOf(place));
        auto mark = std::make_shared<BookMark>();
        mark->chapterIndex = 2;
        mark->subIndex = book->readingSubIndex();
        mark->chapterName = "第二回了．你怎么尝不出来？”";
        auto label = std::make_shared<BookLabel>();
        label->chapterIndex = 3;
        label->range = {localBookContentOfChapterIndex(*book, 3).indexOf(marked), marked.size()};
        book->bookMarks = {mark};
        book->bookLabels = {label};

        Reading reading(book);
        QVERIFY(reading.waitForPage());
        QCOMPARE(book->chapters.size(), 2);
        QCOMPARE(book->chapters.value(0)->vn, "第一回 说楔子敷陈大义");
        QCOMPARE(book->chapters.value(1)->vn, "第二回 说楔子敷陈大义");
        QCOMPARE(reading.page().chapterName, "第一回 说楔子敷陈大义");
        QVERIFY(reading.controller->rcPageContent().contains(place));

        // Bookmarks and highlights stay on their text.
        QCOMPARE(mark->chapterIndex, 0);
        QCOMPARE(localBookContentOfChapterIndex(*book, 0).mid(mark->subIndex, place.size()), place);
        QCOMPARE(mark->chapterName, "第一回 说楔子敷陈大义");
        QCOMPARE(label->chapterIndex, 1);
        QCOMPARE(localBookContentOfChapterIndex(*book, 1).mid(label->range.location,
                                                              label->range.length),
                 marked);

        // Once cut by these rules it is not cut again.
        book->setReadingSubIndex(0);
        // Opening the book again must not raise the progress view. The place was set to 0, so the
        // page shows the author's line, which now belongs to the first chapter.
        Reading again(book);
        QVERIFY(!ViewUtils::isProgressViewShown());
        QVERIFY(again.waitForPage());
        QVERIFY(again.controller->rcPageContent().contains("作者：吴敬梓"));
    }

    /// The text decides where a percentage of a book cut by older rules leads, not its chapters.
    void chaptersAgainAndKeepsAPlaceKeptAsAPercent()
    {
        const QString text = scholars();
        const BookPtr book = importBook("儒林外史.txt", text.toUtf8());
        setChaptersFromTable(*book, {"开始"}, {0}, text.size());
        const QString place = "二回之150，";
        // The added character puts the share just inside the mark, so a product that comes out
        // slightly low still lands on it.
        book->readingPercent = (double(text.indexOf(place)) + 1) / double(text.size());
        // With no character position stored, the percentage is what is left to tell the place.
        book->setReadingSubIndex(std::nullopt);

        Reading reading(book);
        QVERIFY(reading.waitForPage());
        QCOMPARE(book->chapters.size(), 2);
        QCOMPARE(reading.page().chapterIndex, 1);
        QVERIFY(reading.controller->rcPageContent().contains(place));
    }

    void jumpsToAShareOfTheBook()
    {
        Reading reading(importBook("novel.txt", novel().toUtf8()));
        QVERIFY(reading.waitForPage());
        // For 0.375, character 3910 is 1303 into the second chapter; less the title's 7, at 26 a
        // line, that is the fiftieth line, 149. Half the book is exactly the start of chapter 3. A
        // share of -1 leads to the start.
        const std::pair<double, QString> places[] = {
            {0.375, "2之149"}, {0.5, "第3章"}, {1, "4之199"}, {0.7, "3之179"}, {-1, "第1章"}};
        for (const auto &[percent, text] : places) {
            reading.controller->rcJumpToReadingPercentOfBookCompletionBlock(percent, {});
            QVERIFY(reading.waitForPage());
            QVERIFY2(reading.controller->rcPageContent().contains(text), qPrintable(text));
            // The page reports a share of its own, not the one asked for, so a small difference is
            // allowed.
            QVERIFY(qAbs(reading.page().readingPercent - std::max(0.0, percent)) < 0.04);
        }
    }

    void opensAtAPositionStoredAsAPercent()
    {
        const BookPtr book = importBook("novel.txt", novel().toUtf8());
        // Set before the book has been divided, so the share can be turned into a place only after
        // the chaptering.
        book->readingPercent = 0.7;
        Reading reading(book);
        QVERIFY(reading.waitForPage());
        QVERIFY(reading.controller->rcPageContent().contains("3之179"));
    }

    /// As after a restart, when none of the text is in memory: the main thread reads none to turn
    /// the percent into a character, since a long book would hold it up while it did.
    void aPercentReadsNoTextOnTheMainThread()
    {
        const BookPtr book = importBook("novel.txt", novel().toUtf8());
        // This reader lives for one statement. It gets the book divided, so that the opening below
        // has chapters but, after the cache is cleared, no text.
        QVERIFY(Reading(book).waitForPage());
        book->clearSpaceCache();
        book->readingPercent = 0.7;
        book->setReadingSubIndex(std::nullopt);

        BookProviders &providers = BookProviders::shared();
        const BookProviders::Content read = providers.localBookContentOfChapterIndex;
        int mainThreadReads = 0;
        // Stands in for the shared provider, counts the calls made on the main thread and passes
        // each on to the original.
        providers.localBookContentOfChapterIndex = [&](const Book &of, qsizetype chapterIndex) {
            mainThreadReads += QThread::currentThread() == qApp->thread();
            return read(of, chapterIndex);
        };
        // The replacement refers to local variables, so it must not outlive the test. The guard is
        // declared before the reader and thus runs after the reader is gone, also when a check
        // fails and returns early.
        const auto restore = qScopeGuard([&] { providers.localBookContentOfChapterIndex = read; });
        Reading reading(book);
        QVERIFY(reading.waitForPage());
        QVERIFY(reading.controller->rcPageContent().contains("3之179"));
        QCOMPARE(mainThreadReads, 0);
    }

    void showsAnErrorPageWithoutText()
    {
        Reading reading(importBook("empty.txt", ""));
        // An error page counts as ready too, so the wait succeeds for an empty file.
        QVERIFY(reading.waitForPage());
        QCOMPARE(reading.page().pageType, BookPageType::Error);
        QVERIFY(!ViewUtils::isProgressViewShown());
    }

    void leavingDuringTheChapteringUnblocksTheWindow()
    {
        std::optional<Reading> reading(importBook("novel.txt", novel().toUtf8()));
        QVERIFY(ViewUtils::isProgressViewShown());
        // Destroys the reader while the chaptering is pending. The next check does not wait, so
        // the view must be gone by the time the destructor returns.
        reading.reset();
        QVERIFY(!ViewUtils::isProgressViewShown());
    }

    void keepsTheWholeTextOfRealBooks()
    {
        QL_REQUIRE_CORPUS();
        for (const QFileInfo &file : QDir(corpusPath("txt")).entryInfoList(QDir::Files)) {
            const BookPtr book = importBook(file.fileName(), readFile(file.filePath()));
            Reading reading(book);
            QVERIFY(reading.waitForPage());
            screenshot("text-" + file.baseName());

            QString text;
            // Joins the chapters directly, without turning pages. Equality with the decoded file
            // shows that they neither overlap nor leave a gap, blanks aside.
            for (qsizetype index = 0; index < book->chapters.size(); ++index)
                text += book->contentOfChapterIndex(index);
            QVERIFY2(withoutSpace(text) == withoutSpace(stringFromFile(file.filePath())),
                     qPrintable(file.fileName()));
        }
    }
};

QL_TEST(TextReaderTest)
#include "TextReaderTest.moc"
