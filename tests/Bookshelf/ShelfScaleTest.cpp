#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QScrollBar>

#include <ctime>

using namespace ql;
using namespace ql::test;

namespace {

constexpr int bookCount = 1000;
constexpr int chaptersPerBook = 500;
/// Generous bounds, several times what this machine takes, that only something that grows
/// faster than the shelf would cross.
constexpr qint64 reloadBoundMs = 150;
constexpr qint64 frameBoundMs = 16;

/// Times the processor's work for this thread alone, which the shelf's reloads and drawing run on:
/// other programs that share the machine stretch the wall clock of a step, not its work.
class ThreadClock
{
public:
    void restart() { m_start = now(); }
    [[nodiscard]] qint64 elapsed() const { return (now() - m_start) / 1'000'000; }

private:
    static qint64 now()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }

    qint64 m_start = now();
};

void storeLargeShelf()
{
    QLUserCacheManager::cachedBookShelfGroupActivity({"一", "二", "三"});
    const QDateTime start = QDateTime::currentDateTime().addYears(-1);
    for (int i = 0; i < bookCount; ++i) {
        auto book = std::make_shared<Book>();
        book->bid = 10'000 + i;
        book->bookName = QStringLiteral("第%1本书").arg(i);
        book->isLocalFile = true;
        book->groupName = i % 10 == 0 ? QString("一二三").mid(i % 3, 1) : QString();
        book->lastReadDate = start.addSecs(i * 60);
        QList<ChapterPtr> chapters;
        for (int c = 0; c < chaptersPerBook; ++c) {
            auto chapter = std::make_shared<Chapter>();
            chapter->vn = QStringLiteral("第%1章").arg(c + 1);
            chapters.append(chapter);
        }
        book->chapters = chapters;
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    }
}

} // namespace

class ShelfScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void aThousandBooksReloadAndScrollQuickly()
    {
        signIn("scale");
        storeLargeShelf();
        BookShelfDataSource source;
        QLBookShelfVCDelegate delegate;
        ThreadClock timer;
        source.getBookArrWithBookGroupName(kAllBooksGroup);
        source.handleGroupData();
        const qint64 reloadMs = timer.elapsed();
        QCOMPARE(source.bookShelfArr.size(), qsizetype(bookCount - bookCount / 10 + 3));
        qInfo("Rebuilding a shelf of %d books: %lld ms", bookCount, reloadMs);
        QVERIFY(reloadMs < reloadBoundMs);

        auto *grid = new BookShelfCollectionVC(&source, &delegate);
        showScreen(grid);
        resizeWindow({375, 667});
        grid->reloadData();
        settle();
        ShelfCollectionView *view = grid->collectionView();
        const int cellsInView = int(view->visibleCells().size());
        QList<qint64> steps;
        // The first steps also warm the fonts' caches.
        for (int step = -5; step < 120; ++step) {
            timer.restart();
            view->verticalScrollBar()->setValue(std::abs(step) * 97);
            QCoreApplication::processEvents();
            if (step >= 0)
                steps.append(timer.elapsed());
        }
        std::ranges::sort(steps);
        // The median, as a step can still be held up by the processor's caches being shared.
        const qint64 typical = steps[steps.size() / 2];
        qInfo("Scroll steps: %lld ms typical, %lld ms at most", typical, steps.last());
        QVERIFY(typical < frameBoundMs);
        // Only what is in view has cells.
        QVERIFY(view->visibleCells().size() <= std::size_t(cellsInView + 3));

        // A notice that a book was read: one rebuild, and the one move shown.
        view->verticalScrollBar()->setValue(0);
        source.markShown();
        const BookPtr read = bookOf(source.bookShelfArr[500]);
        read->lastReadDate = QDateTime::currentDateTime();
        timer.restart();
        const ShelfChange change = source.reload();
        view->applyChange(change, Animated::Yes);
        const qint64 noticeMs = timer.elapsed();
        qInfo("A notice on a shelf of %d books: %lld ms", bookCount, noticeMs);
        QCOMPARE(change.moved.size(), 1);
        QVERIFY(noticeMs < reloadBoundMs);
    }
};

QL_TEST(ShelfScaleTest)
#include "ShelfScaleTest.moc"
