/*
 * Checks that a ShelfChange describes the step from one list of shown rows to the next, and that a
 * grid can be updated from it. One test compares plain key lists; the others store books in
 * QLUserCacheManager, reload a BookShelfDataSource and examine the change it returns, and the last
 * two hand that change to a grid on screen. Books are edited in the cache, and the source reports
 * the edit at its next reload. Positions in removed count in the old list, those in inserted and
 * changed in the new one.
 */
#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Ui/Animator.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QScrollBar>

using namespace ql;
using namespace ql::test;

namespace {

/// What a shown position holds, as a test reads it: a book's title, a group's name in brackets,
/// "+" for the add item.
QString titleOfRow(const BookShelfDataSource &source, int row)
{
    // rowAt separates the shown position from the index in bookShelfArr. The add item has no entry
    // there, so index is read only for rows of kind Item.
    const ShelfRow shown = source.rowAt(row);
    if (shown.kind != ShelfRow::Kind::Item)
        return "+";
    const ShelfItem &item = source.bookShelfArr[shown.index];
    return groupOf(item) ? "[" + groupOf(item)->name + "]" : bookOf(item)->bookName;
}

QStringList titlesOfRows(const BookShelfDataSource &source)
{
    QStringList titles;
    for (int row = 0; row < source.numberOfRowsInSection(); ++row)
        titles << titleOfRow(source, row);
    return titles;
}

/// The old list with the change applied: what stays goes where the change says, what comes or
/// shows something new is taken from the new list.
QStringList applied(const QStringList &before, const QStringList &after, const ShelfChange &change)
{
    // Starts as newCount empty strings, so a position the change fails to account for stays empty
    // and shows up when the result is compared with the new list.
    QStringList result(change.newCount);
    // One entry for each old position, negative where the row is gone. For abcde to dabce the
    // entries are 1, 2, 3, 0, 4.
    const QList<int> positions = change.newPositions();
    for (int from = 0; from < before.size(); ++from) {
        if (positions[from] >= 0)
            result[positions[from]] = before[from];
    }
    // Runs after the kept rows are placed, because a changed position already holds its old title
    // and is overwritten here.
    for (const int to : change.inserted + change.changed)
        result[to] = after[to];
    return result;
}

// Each character becomes a row with that key and nothing else set. Rows with the same key
// therefore never differ in content, and only removals, insertions and moves can result.
QList<ShownRow> rowsOf(const QString &keys)
{
    QList<ShownRow> rows;
    for (const QChar key : keys)
        rows.append({QString(key)});
    return rows;
}

BookPtr storeBook(const QString &title, const QString &group, int minutesAgo)
{
    // Static, so the ids run on from 5001 across all tests and no two stored books share one.
    static qint64 nextId = 5000;
    auto book = std::make_shared<Book>();
    book->bid = ++nextId;
    book->bookName = title;
    book->isLocalFile = true;
    book->groupName = group;
    book->lastReadDate = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    return book;
}

// Hands out the cached object itself, not a copy: edit renames a book through it and then finds it
// under the new title. Gives null for an unknown title, which the callers dereference at once, so
// a test must have stored the title first.
BookPtr storedBook(const QString &title)
{
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (book->bookName == title)
            return book;
    }
    return nullptr;
}

void restore(const BookPtr &book)
{
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
}

enum class Edit { Add, Remove, Rename, Regroup, Read, EmptyGroup, RenameGroup };

void edit(Edit what)
{
    switch (what) {
    case Edit::Add:
        storeBook("新", {}, 0);
        break;
    case Edit::Remove:
        QLUserCacheManager::removeBookWithBookId(storedBook("丙")->bookId());
        break;
    case Edit::Rename:
        storedBook("乙")->bookName = "乙二";
        restore(storedBook("乙二"));
        break;
    case Edit::Regroup:
        storedBook("丁")->groupName = "散文";
        restore(storedBook("丁"));
        break;
    case Edit::Read:
        storedBook("甲")->lastReadDate = QDateTime::currentDateTime();
        restore(storedBook("甲"));
        break;
    // Only the books leave. The stored list of groups is untouched, so 散文 keeps its row on the
    // shelf with nothing in it.
    case Edit::EmptyGroup:
        for (const char *title : {"己", "庚"}) {
            storedBook(title)->groupName.clear();
            restore(storedBook(title));
        }
        break;
    // Replaces the stored list of groups, then files both books under the new name. A group is
    // told apart by its name, so the reload reports one row gone and another come instead of a
    // changed one.
    case Edit::RenameGroup:
        QLUserCacheManager::cachedBookShelfGroupActivity({"诗歌"});
        for (const char *title : {"己", "庚"}) {
            storedBook(title)->groupName = "诗歌";
            restore(storedBook(title));
        }
        break;
    }
}

/// A shelf of books named 书0, 书1 … (the first read last), shown on a phone-sized grid.
struct ShownShelf
{
    // Book i was read i minutes ago, so 书0 stands first. The source is filled before the grid
    // reloads from it, and settle comes last so that a test starts from a grid at rest.
    explicit ShownShelf(int books)
    {
        for (int i = 0; i < books; ++i)
            storeBook(QStringLiteral("书%1").arg(i), {}, i);
        grid = new BookShelfCollectionVC(&source, &delegate);
        showScreen(grid);
        resizeWindow({375, 667});
        source.reload();
        grid->reloadData();
        settle();
    }

    ShelfCollectionView *view() const { return grid->collectionView(); }

    BookShelfDataSource source;
    QLBookShelfVCDelegate delegate;
    BookShelfCollectionVC *grid = nullptr;
};

} // namespace

class ShelfChangeTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The tests compare whole lists and exact
    // positions, so each needs an account without books from an earlier one.
    void init() { signIn(QUuid::createUuid().toString()); }

    void theChangeLeadsFromTheOldKeysToTheNew_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The fewest rows that have to move: those outside the longest subsequence that keeps its
        // order.
        QTest::addColumn<int>("moves");
        QTest::newRow("same") << "abcde"
                              << "abcde" << 0;
        QTest::newRow("one to the front") << "abcde"
                                          << "dabce" << 1;
        QTest::newRow("first to the end") << "abcde"
                                          << "bcdea" << 1;
        QTest::newRow("reversed") << "abcde"
                                  << "edcba" << 4;
        // d goes, x and y come. Of the four keys that stay, only b breaks the old order, as it now
        // follows e.
        QTest::newRow("came and went") << "abcde"
                                       << "xaceyb" << 1;
        QTest::newRow("all new") << "abc"
                                 << "xyz" << 0;
        QTest::newRow("from nothing") << ""
                                      << "ab" << 0;
        // One of the two a rows has to go. Keeping the first turns abc into acb, which takes one
        // move; keeping the last would turn bca into acb, a full reversal that takes two.
        QTest::newRow("a key twice") << "abca"
                                     << "acb" << 1;
    }

    void theChangeLeadsFromTheOldKeysToTheNew()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, moves);
        const ShelfChange change = ShelfChange::between(rowsOf(before), rowsOf(after));
        QStringList oldKeys, newKeys;
        for (const QChar key : before)
            oldKeys << QString(key);
        for (const QChar key : after)
            newKeys << QString(key);
        QCOMPARE(applied(oldKeys, newKeys, change), newKeys);
        QCOMPARE(change.moved.size(), moves);
        QCOMPARE(change.isEmpty(), before == after);
    }

    void aReloadNamesJustWhatChanged_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("inserted");
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QStringList>("changed");
        const QStringList none;
        QTest::newRow("added") << Edit::Add << none << QStringList{"新"} << none << none;
        QTest::newRow("removed") << Edit::Remove << QStringList{"丙"} << none << none << none;
        QTest::newRow("renamed") << Edit::Rename << none << none << none << QStringList{"乙二"};
        QTest::newRow("regrouped")
            << Edit::Regroup << QStringList{"丁"} << none << none << QStringList{"[散文]"};
        // 甲 goes from last to newest. The rows it passes shift down by one, which does not count
        // as a move.
        QTest::newRow("read again") << Edit::Read << none << none << QStringList{"甲"} << none;
        QTest::newRow("group emptied")
            << Edit::EmptyGroup << none << QStringList{"庚", "己"} << none << QStringList{"[散文]"};
        QTest::newRow("group renamed")
            << Edit::RenameGroup << QStringList{"[散文]"} << QStringList{"[诗歌]"} << none << none;
    }

    void aReloadNamesJustWhatChanged()
    {
        // The fetched value hides the function of the same name, which is why the call below is
        // written ::edit.
        QFETCH(Edit, edit);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, inserted);
        QFETCH(QStringList, moved);
        QFETCH(QStringList, changed);
        // Newest first: the group, then 戊 丁 丙 乙 甲, then the add item.
        QLUserCacheManager::cachedBookShelfGroupActivity({"散文"});
        for (const char *title : {"甲", "乙", "丙", "丁", "戊"})
            storeBook(title, {}, 100 - int(QString("甲乙丙丁戊").indexOf(QString(title))));
        storeBook("己", "散文", 50);
        storeBook("庚", "散文", 40);
        BookShelfDataSource source;
        source.reload();
        const QStringList before = titlesOfRows(source);
        QCOMPARE(before, (QStringList{"[散文]", "戊", "丁", "丙", "乙", "甲", "+"}));

        ::edit(edit);
        // The change leads from the rows of the previous reload, so before has to be read ahead of
        // this call.
        const ShelfChange change = source.reload();
        const QStringList after = titlesOfRows(source);
        QCOMPARE(applied(before, after, change), after);
        const auto titlesAt = [](const QStringList &titles, const auto &positions) {
            QStringList shown;
            for (const int position : positions)
                shown << titles[position];
            return shown;
        };
        QStringList movedTitles;
        for (const ShelfChange::Move &move : change.moved)
            movedTitles << after[move.to];
        QCOMPARE(titlesAt(before, change.removed), removed);
        QCOMPARE(titlesAt(after, change.inserted), inserted);
        QCOMPARE(movedTitles, moved);
        QCOMPARE(titlesAt(after, change.changed), changed);
        // The reload above made its rows the new starting point, so without another edit nothing
        // is left to report.
        QVERIFY(source.reload().isEmpty());
    }

    void manageModesMarksChangeTheirBooks()
    {
        storeBook("甲", {}, 2);
        storeBook("乙", {}, 1);
        BookShelfDataSource source;
        source.reload();
        source.bookShelfStatu = BookShelfStatus::Manage;
        // Both books are reported although neither title nor order differs, because the mode
        // alters how they are shown. The add item, last at position 2, has no row in this mode.
        const ShelfChange entering = source.reload();
        QCOMPARE(entering.changed, (QList<int>{0, 1}));
        QCOMPARE(entering.removed, QList<int>{2}); // the add item
        source.addItemToChooseArr(*bookOf(source.bookShelfArr[1]));
        QCOMPARE(source.reload().changed, QList<int>{1});
        source.bookShelfStatu = BookShelfStatus::Normal;
        source.bookEditChooseArr.clear();
        const ShelfChange leaving = source.reload();
        QCOMPARE(leaving.changed, (QList<int>{0, 1}));
        QCOMPARE(leaving.inserted, QList<int>{2});
    }

    void theGridFillsOnlyTheCellsThatChanged()
    {
        ShownShelf shelf(12);
        BookShelfDataSource &source = shelf.source;
        ShelfCollectionView *view = shelf.view();
        QStringList filled;
        // The original function is kept and called from the wrapper, so cells are still filled as
        // usual while their titles are recorded.
        const auto configure = view->configureCell;
        view->configureCell = [&](QWidget *cell, int index) {
            filled << titleOfRow(source, index);
            configure(cell, index);
        };

        storedBook("书3")->bookName = "书三";
        restore(storedBook("书三"));
        view->applyChange(source.reload(), Animated::Yes);
        settle();
        QCOMPARE(filled, QStringList{"书三"});

        // A removal moves the others up without filling them again; what shows is the new list.
        filled.clear();
        QLUserCacheManager::removeBookWithBookId(storedBook("书0")->bookId());
        view->applyChange(source.reload(), Animated::Yes);
        settle();
        for (const auto &[index, cell] : view->visibleCells()) {
            const QString title = titleOfRow(source, index);
            QCOMPARE(cell->accessibleName(), title == "+" ? QString("添加") : title);
        }
        // 书1 went from position 1 to 0 and must have kept its filled cell. Other titles may be
        // recorded, which leaves room for cells that newly come into view.
        QVERIFY(!filled.contains("书1"));
    }

    /// A scroll while the cells slide to their new places leaves each cell where a tap reaches it.
    void aScrollDuringASlideLeavesEveryCellAtItsItem()
    {
        ShownShelf shelf(60);
        BookShelfDataSource &source = shelf.source;
        ShelfCollectionView *view = shelf.view();

        QLUserCacheManager::removeBookWithBookId(storedBook("书0")->bookId());
        view->applyChange(source.reload(), Animated::Yes);
        // Guards the test itself: had the slide already ended, the scroll below would prove
        // nothing.
        QVERIFY(Animator::isAnyRunning());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        settle();
        QVERIFY(!view->visibleCells().empty());
        for (const auto &[index, cell] : view->visibleCells()) {
            // A cell's geometry is in the view's coordinates, while indexAt takes those of the
            // scrolled content.
            const QPoint tapped = view->toContent(cell->geometry().center());
            QCOMPARE(view->indexAt(tapped), index);
        }
    }
};

QL_TEST(ShelfChangeTest)
#include "ShelfChangeTest.moc"
