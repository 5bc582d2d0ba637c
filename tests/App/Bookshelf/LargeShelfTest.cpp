#include "App/Support/Application.h"
#include "Bookshelf/Bars/QLBookManagerView.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Core/Clock.h"
#include "Platform/Ui/Button.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QFile>
#include <QScrollBar>

using namespace ql;
using namespace ql::test;

namespace {

constexpr int archiveBooks = 1000;

QString titleOf(int number)
{
    return QStringLiteral("卷%1").arg(number, 4, 10, QChar('0'));
}

/// The sentence that only this book holds.
QString sentenceOf(const QString &title)
{
    return title + QStringLiteral("独有的一句。");
}

/// An archive of short novels, named in the order of their numbers, each with a sentence of its
/// own.
QByteArray archiveOfBooks(int count)
{
    QList<ArchiveMember> members;
    for (int number = 1; number <= count; ++number) {
        const QString title = titleOf(number);
        const QString text = QStringLiteral("第1章 开篇\n") + sentenceOf(title)
                             + QString("山色空蒙雨亦奇。").repeated(20) + '\n';
        members.append({(title + ".txt").toUtf8(), text.toUtf8()});
    }
    return zipArchive(members);
}

QStringList titlesOnTheShelf(const BookShelfDataSource &source)
{
    QStringList titles;
    for (const ShelfItem &item : source.bookShelfArr) {
        if (const BookPtr book = bookOf(item))
            titles.append(book->bookName);
    }
    return titles;
}

BookShelfCollectionViewCell *firstBookCell()
{
    auto *grid = find<ShelfCollectionView>();
    if (!grid)
        return nullptr;
    for (const auto &[index, cell] : grid->visibleCells()) {
        auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
        if (bookCell && bookCell->book())
            return bookCell;
    }
    return nullptr;
}

bool showsPageText(const QString &text)
{
    return findWidget([&text](QWidget *widget) {
               const auto *page = dynamic_cast<BookPageVC *>(widget);
               return page && page->isVisible() && page->pageType == BookPageType::Content
                      && page->contentStr.string().contains(text);
           })
           != nullptr;
}

/// A new guest whose shelf holds only what the test puts there.
void launchWithEmptyShelf(Application &app)
{
    app.signInAsGuest();
    QLUserCacheManager::setRecommendBooksTapped();
    app.launch();
    app.skipLaunchScreen();
}

void openArchive(Application &app, int books)
{
    const QString archive =
        writeFile(scratchPath(QString("%1本.zip").arg(books)), archiveOfBooks(books));
    QVERIFY(app.delegate.applicationOpenURL(QUrl::fromLocalFile(archive)));
}

void closeReader()
{
    if (auto *reader = find<BookReaderVC>())
        reader->exitBookReaderVCWithCompletionBlock();
    QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
}

} // namespace

/// A shelf of a thousand books and more: an archive of them comes in batches, and the window
/// answers throughout.
class LargeShelfTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every book falls into the same millisecond: the later in the archive comes first.
        Clock::setFixedTime(QDateTime::currentDateTime());
    }

    void cleanup() { Clock::setFixedTime({}); }

    void everyBookOfALargeArchiveComesInOrderAndOpens()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(shelf);
        QStringList announced;
        const QObject listener;
        NotificationCenter::observe(kBookAddedNotification, &listener, [&](const Notification &n) {
            announced << n.userInfo[kBookAddedNotificationUserInfoKeyBookName].toString();
        });
        openArchive(app, archiveBooks);

        // The first book on show opens at a tap while the others still come. A tap that the
        // shelf moves under between press and release opens nothing, so the tap is tried again
        // until one falls between two of the shelf's reloads.
        QString opened;
        const auto tapTheFirstBook = [&opened] {
            BookShelfCollectionViewCell *first = firstBookCell();
            if (!first)
                return false;
            opened = first->book()->bookName;
            tapNow(first);
            return waitUntil([] { return find<BookReaderVC>() != nullptr; }, 1000);
        };
        QVERIFY(waitUntil(tapTheFirstBook));
        QVERIFY(waitUntil([&] { return showsPageText(sentenceOf(opened)); }));
        closeReader();

        QStringList inArchive;
        for (int number = 1; number <= archiveBooks; ++number)
            inArchive.append(titleOf(number));
        QVERIFY(waitUntil([&] { return announced.size() == archiveBooks; }));
        QCOMPARE(announced, inArchive);
        const QStringList expected(inArchive.crbegin(), inArchive.crend());
        BookShelfDataSource &shown = shelf->bookShelfDataSource();
        QVERIFY(waitUntil([&] { return titlesOnTheShelf(shown) == expected; }));

        // What the shelf took in batches is what the database holds.
        QLUserCacheManager::removeMemoryCacheBooks();
        BookShelfDataSource stored;
        stored.reload();
        QCOMPARE(titlesOnTheShelf(stored), expected);
        for (const ShelfItem &item : stored.bookShelfArr) {
            const BookPtr book = bookOf(item);
            const QString text = QString::fromUtf8(readFile(book->localFilePath()));
            QVERIFY2(text.contains(sentenceOf(book->bookName)), qPrintable(book->bookName));
        }

        // The grid shows the archive's first book at its end.
        auto *grid = find<ShelfCollectionView>();
        QVERIFY(grid);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        settle();
        BookShelfCollectionViewCell *last = nullptr;
        for (const auto &[index, cell] : grid->visibleCells()) {
            if (auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
                bookCell && bookCell->book())
                last = bookCell;
        }
        QVERIFY(last);
        QCOMPARE(last->book()->bookName, titleOf(1));
        click(last);
        QVERIFY(waitUntil([&] { return showsPageText(sentenceOf(titleOf(1))); }));
        closeReader();
    }

    void deletingAllOfALargeShelfRemovesEveryFileAndRow()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(shelf);
        openArchive(app, archiveBooks);
        QVERIFY(waitUntil(
            [&] { return titlesOnTheShelf(shelf->bookShelfDataSource()).size() == archiveBooks; }));
        const QStringList ids = QLUserCacheManager::allBookIds();
        QStringList files;
        for (const QString &id : ids)
            files.append(QLUserCacheManager::cachedBookWithBookId(id)->localFilePath());
        QCOMPARE(files.size(), archiveBooks);
        QVERIFY(
            std::ranges::all_of(files, [](const QString &file) { return QFile::exists(file); }));

        longPress(firstBookCell(), QPoint(50, 60));
        release();
        QVERIFY(clickText("全选"));
        QVERIFY(waitForText(QString("已选%1本").arg(archiveBooks)));
        auto *bar = find<QLBookManagerView>();
        QVERIFY(bar);
        click(bar->button(ShelfBookAction::Delete));
        QVERIFY(waitForText("世界那么大，先去书城挑本书看吧"));

        QVERIFY(waitUntil([&] {
            return std::ranges::none_of(files,
                                        [](const QString &file) { return QFile::exists(file); });
        }));
        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        QVERIFY(QLUserCacheManager::allBookIds().isEmpty());
        for (const QString &id : ids)
            QVERIFY2(!QLUserCacheManager::cachedBookWithBookId(id), qPrintable(id));
    }
};

QL_TEST(LargeShelfTest)
#include "LargeShelfTest.moc"
