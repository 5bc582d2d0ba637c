#include "App/Support/Application.h"
#include "App/Support/ReaderPages.h"
#include "App/Support/ShelfCells.h"
#include "App/TabBar/TabStrip.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Web/WebView.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Navigation/RootTabBar.h"
#include "Support/Stalls.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

namespace {

/// What a turn of the main thread may take while a screen first opens.
constexpr double longestStallMs = 50;
/// How long a reader looks at the shelf after the launch before tapping on.
constexpr int lookAtTheShelfMs = 5000;

constexpr int manyChapters = 17'000;
const QString longBookTitle = QStringLiteral("万章");
constexpr int chapterLeftAt = 16'500;

QString sentenceOfChapter(int chapter)
{
    return QStringLiteral("万章第%1章独有的一句。").arg(chapter);
}

QByteArray bookOfManyChapters()
{
    QString text;
    for (int chapter = 1; chapter <= manyChapters; ++chapter)
        text += QStringLiteral("第%1章 潮声\n").arg(chapter) + sentenceOfChapter(chapter)
                + QString("潮来潮去。").repeated(8) + '\n';
    return text.toUtf8();
}

void tapTab(Tab tab)
{
    auto *strip = find<TabStrip>();
    QVERIFY(strip);
    const int tabWidth = strip->width() / 3;
    click(strip, {tabWidth * int(tab) + tabWidth / 2, strip->height() / 2});
}

/// The sanitizer slows the main thread's own work a few times over: with several tests side by side
/// the reader's open came within a few milliseconds of the bound there, so that a bound would tell
/// nothing but the machine's load. What opened is still checked, and the bound is skipped.
void verifyStalls(const QList<std::pair<QString, double>> &stalls)
{
    QStringList figures;
    for (const auto &[open, ms] : stalls)
        figures.append(QString("%1 %2 ms").arg(open).arg(ms, 0, 'f', 1));
    qInfo("Longest stalls: %s", qPrintable(figures.join(", ")));
    if (isSanitized())
        QSKIP("A stall's length says nothing under the sanitizer");
    for (const auto &[open, ms] : stalls)
        QVERIFY2(ms <= longestStallMs, qPrintable(figures.join(", ")));
}

} // namespace

/// The first open of each main screen after a launch holds up the window no longer than the
/// others do. A stall leaves out the time that the main thread waited for a processor, which
/// other tests running beside this one would add.
class FirstOpensTest : public QObject
{
    Q_OBJECT

private slots:
    void theWebPagesFirstOpenWithoutAStall()
    {
        Application app;
        (void)waitUntil([] { return WebView::isEngineStarted(); }, lookAtTheShelfMs);
        settle();

        QList<std::pair<QString, double>> stalls;
        {
            const StallWatch watch;
            tapTab(Tab::UserCentre);
            QVERIFY(waitForPageText("编辑资料"));
            stalls.append({"用户", watch.longestMs()});
        }
        {
            const StallWatch watch;
            tapTab(Tab::Store);
            QVERIFY(waitForPageText("编辑精选"));
            stalls.append({"书城", watch.longestMs()});
        }
        {
            const StallWatch watch;
            QVERIFY(clickPageText("现代"));
            QVERIFY(waitForPageText("灯塔守夜人"));
            stalls.append({"store page", watch.longestMs()});
        }
        verifyStalls(stalls);
    }

    void aBookOfManyChaptersOpensWithoutAStallAfterARelaunch()
    {
        Application app;
        const BookPtr book = app.importBook(longBookTitle + ".txt", bookOfManyChapters());
        QVERIFY(book);
        QVERIFY(waitUntil([] { return cellOf(longBookTitle) != nullptr; }));
        click(cellOf(longBookTitle));
        QVERIFY(waitUntil([] { return showsChapterText(sentenceOfChapter(1)); }));
        // The chapters past the first pages are found on a worker.
        QVERIFY(waitUntil([&] { return book->chapters.size() == manyChapters; }));
        auto *reader = find<BookReaderVC>();
        QVERIFY(reader);
        reader->exitBookReaderVCWithCompletionBlock();
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
        book->readingChapterIndex = chapterLeftAt - 1;
        book->setReadingSubIndex(0);
        book->save();
        QLUserCacheManager::waitForBookSaves();
        QVERIFY(runInChildProcess("theBookOfManyChaptersOpensAsLeft"));
    }

    void theBookOfManyChaptersOpensAsLeft()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::AsLeft);
        QVERIFY(waitUntil([] { return cellOf(longBookTitle) != nullptr; }));
        (void)waitUntil([] { return WebView::isEngineStarted(); }, lookAtTheShelfMs);
        settle();

        double stall = 0;
        {
            const StallWatch watch;
            click(cellOf(longBookTitle));
            QVERIFY(waitUntil([] { return showsChapterText(sentenceOfChapter(chapterLeftAt)); }));
            stall = watch.longestMs();
        }
        QCOMPARE(find<BookReaderVC>()->book()->chapters.size(), manyChapters);
        verifyStalls({{"the reader", stall}});
    }
};

QL_TEST(FirstOpensTest)
#include "FirstOpensTest.moc"
