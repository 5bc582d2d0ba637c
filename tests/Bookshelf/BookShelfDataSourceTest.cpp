/*
 * Checks the shelf from the stored books to the rows on screen. Most cases put books into
 * QLUserCacheManager, load them into a BookShelfDataSource, fold them into groups, then act on the
 * source and compare its items or the cache. Loading comes first and handleGroupData() second,
 * both here and on each reload. Every case signs in under a new user id, which keeps its books and
 * groups apart from those of the others. The later cases check small functions without a shelf:
 * matching downloads, cover types, shown progress and the addresses that may carry the store's
 * token.
 */
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Cells/ShelfCellParts.h"
#include "Bookshelf/Grid/CircleProgressView.h"
#include "Bookshelf/Model/ShelfGroups.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Shell/Navigation/StoreLinks.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Users.h"

#include <QUrlQuery>

using namespace ql;
using namespace ql::test;

namespace {

/// Stores books whose last reading follows their order: the last is the newest.
QList<BookPtr> storeBooks(const QStringList &titles, const QString &group = {})
{
    QList<BookPtr> books;
    // Starting a day back keeps these reading times in the past, so a book given the current time
    // later becomes the newest.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    // Static, so that ids run on from call to call. A case that stores books twice, for two
    // groups, would otherwise overwrite the first ones.
    static qint64 nextId = 1000;
    for (const QString &title : titles) {
        auto book = std::make_shared<Book>();
        book->bid = ++nextId;
        book->bookName = title;
        book->isLocalFile = true;
        book->groupName = group;
        // The list's size before the append is the book's position: the first gets the start
        // itself, the second 60 seconds more, the third 120.
        book->lastReadDate = start.addSecs(books.size() * 60);
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        books.append(book);
    }
    return books;
}

// Writes a group in brackets and a book by its bare title, so one list of strings checks both the
// kind and the order. An item that is not a group must be a book.
QStringList titlesOf(const QList<ShelfItem> &items)
{
    QStringList titles;
    for (const ShelfItem &item : items)
        titles << (groupOf(item) ? "[" + groupOf(item)->name + "]" : bookOf(item)->bookName);
    return titles;
}

// Loads all books, then folds those with a group name into groups. Without the second step the
// list would hold no group items.
BookShelfDataSource wholeShelf()
{
    BookShelfDataSource source;
    source.getBookArrWithBookGroupName(kAllBooksGroup);
    source.handleGroupData();
    return source;
}

} // namespace

class BookShelfDataSourceTest : public QObject
{
    Q_OBJECT

private slots:
    // A random user id gives each case, and each row of a data-driven case, a shelf of its own.
    // The exact counts and lists below depend on that.
    void init() { signIn(QUuid::createUuid().toString()); }

    void foldsGroupsFirstAndHidesReservedNames()
    {
        storeBooks({"甲", "乙"});
        storeBooks({"丙"}, "散文");
        // With an argument this stores the list of group names; without one, as in the renaming
        // case, it reads it. 全部 and 在线 are reserved and must not turn up as groups.
        QLUserCacheManager::cachedBookShelfGroupActivity({"散文", "全部", "空组", "在线"});
        const BookShelfDataSource source = wholeShelf();
        // Groups come first in their stored order, the empty one included. The loose books follow,
        // newest first, so 乙 stands before 甲, and 丙 appears only through its group.
        QCOMPARE(titlesOf(source.bookShelfArr), (QStringList{"[散文]", "[空组]", "乙", "甲"}));
        QCOMPARE(ShelfGroups::getGroupTitlesSafely(), (QStringList{"散文", "空组"}));
    }

    void countsAndPositions_data()
    {
        QTest::addColumn<int>("ads");
        QTest::addColumn<int>("books");
        QTest::addColumn<bool>("managing");
        QTest::addColumn<bool>("inGroup");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstItemRow");
        // An empty shelf still has one row, the add item. The value -1 stands for no book to look
        // up.
        QTest::newRow("empty") << 0 << 0 << false << false << 1 << -1;
        QTest::newRow("empty, managing") << 0 << 0 << true << false << 0 << -1;
        // 2 ads + 5 books + 1 add item make 8 rows, and the ads come first, so the first book is
        // in row 2. Managing or being inside a group leaves just the 5 books, starting at row 0.
        QTest::newRow("two ads, five books") << 2 << 5 << false << false << 8 << 2;
        QTest::newRow("managing hides ads and the add item") << 2 << 5 << true << false << 5 << 0;
        QTest::newRow("inside a group") << 2 << 5 << false << true << 5 << 0;
    }

    void countsAndPositions()
    {
        QFETCH(int, ads);
        QFETCH(int, books);
        QFETCH(bool, managing);
        QFETCH(bool, inGroup);
        QFETCH(int, count);
        QFETCH(int, firstItemRow);
        QStringList titles;
        for (int i = 0; i < books; ++i)
            titles << QString::number(i);
        // Books for the group case carry the group's name, so that loading by that name finds
        // them.
        storeBooks(titles, inGroup ? "组" : QString());
        BookShelfDataSource source;
        source.currentGroupTitle = inGroup ? "组" : QString(kAllBooksGroup);
        source.getBookArrWithBookGroupName(source.currentGroupTitle);
        // Ads go in after the load and directly into the list. Row counting looks only at how many
        // there are, so empty ones will do.
        for (int i = 0; i < ads; ++i)
            source.advsInBookShelfArr.append(std::make_shared<Adv>());
        source.bookShelfStatu = managing ? BookShelfStatus::Manage : BookShelfStatus::Normal;
        QCOMPARE(source.numberOfRowsInSection(), count);
        if (firstItemRow >= 0) {
            // A row is translated into a kind and an index within that kind: with two ads, row 2
            // is item 0.
            QCOMPARE(source.rowAt(firstItemRow).kind, ShelfRow::Kind::Item);
            QCOMPARE(source.rowAt(firstItemRow).index, 0);
        }
    }

    void tapsSendTheirCodes()
    {
        storeBooks({"甲"});
        BookShelfDataSource source = wholeShelf();
        QList<ShelfClickType> sent;
        source.cellClickTypeEntity = [&](const ShelfClick &click) { sent << click.type; };
        // With one book and no ads, row 0 is the book and row 1 the add item.
        source.didSelectRow(1, ShelfPresentation::Grid);
        source.didSelectRow(0, ShelfPresentation::Grid);
        source.bookShelfStatu = BookShelfStatus::Manage;
        // While managing, the same tap chooses the book and the next one drops it again, so the
        // selection ends up empty.
        source.didSelectRow(0, ShelfPresentation::Grid);
        source.didSelectRow(0, ShelfPresentation::Grid);
        QCOMPARE(sent,
                 (QList<ShelfClickType>{ShelfClickType::AddItem, ShelfClickType::OpenBook,
                                        ShelfClickType::Selected, ShelfClickType::Deselected}));
        QVERIFY(source.bookEditChooseArr.isEmpty());
    }

    void deletingTheSelectionAfterAReorderDeletesTheChosenBooks()
    {
        const QList<BookPtr> books = storeBooks({"甲", "乙", "丙"});
        BookShelfDataSource source = wholeShelf();
        source.bookShelfStatu = BookShelfStatus::Manage;
        source.didSelectRow(0, ShelfPresentation::Grid); // 丙, the newest
        // Reading 甲 puts it first before the delete.
        books[0]->lastReadDate = QDateTime::currentDateTime();
        // The reload builds the list anew while a choice is pending. The order turns from 丙, 乙, 甲
        // into 甲, 丙, 乙, so the chosen row 0 now shows another book.
        source.getBookArrWithBookGroupName(kAllBooksGroup);
        source.handleGroupData();
        QCOMPARE(bookOf(source.bookShelfArr[0])->bookName, QString("甲"));
        // The selection has to hold on to the book and not its row. Deleting by row would remove 甲
        // and leave 丙.
        source.deleteBookShelfItem();
        QVERIFY(!QLUserCacheManager::isBookExistWithBookId(books[2]->bookId()));
        QVERIFY(QLUserCacheManager::isBookExistWithBookId(books[0]->bookId()));
        QVERIFY(QLUserCacheManager::isBookExistWithBookId(books[1]->bookId()));
    }

    void aGroupChangeKeepsTheStoredBookWithItsLabels()
    {
        const BookPtr book = storeBooks({"甲"}).first();
        auto label = std::make_shared<BookLabel>();
        label->labelContent = "批注";
        book->bookLabels = {label};
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        BookShelfDataSource::addBookToGroup(book, "散文");
        // Saving may still be under way after the call. Waiting first and then emptying the memory
        // cache makes the next lookup read what was really stored; without either step the check
        // could miss a lost label.
        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        const BookPtr stored = QLUserCacheManager::cachedBookWithBookId(book->bookId());
        QVERIFY(stored);
        QCOMPARE(stored->groupName, QString("散文"));
        // The group change writes the whole book back, so the label must still be there beside the
        // new group name.
        QCOMPARE(stored->bookLabels.size(), 1);
    }

    void renamingMovesTheGroupsBooks()
    {
        storeBooks({"甲", "乙"}, "旧名");
        QLUserCacheManager::cachedBookShelfGroupActivity({"别组", "旧名"});
        BookShelfDataSource source;
        source.currentGroupTitle = "旧名";
        // One call has to change three places: the stored group list, where the new name keeps the
        // old position, the group name in each book, and the source's own current title.
        source.changeGroupTitle("新名");
        QCOMPARE(QLUserCacheManager::cachedBookShelfGroupActivity(), (QStringList{"别组", "新名"}));
        QCOMPARE(QLUserCacheManager::booksWithTitle("新名").size(), 2);
        QCOMPARE(source.currentGroupTitle, QString("新名"));
    }

    void groupNameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // The refusal is the message expected on screen. An empty one means that the name is
        // accepted, as with the two spaces, which count towards the length.
        QTest::newRow("empty") << ""
                               << "分组名长度不满足要求";
        QTest::newRow("taken") << "散文"
                               << "分组已存在";
        QTest::newRow("the whole shelf") << "全部"
                                         << "分组已存在";
        QTest::newRow("the online shelf") << "在线"
                                          << "分组已存在";
        QTest::newRow("spaces") << "  "
                                << "";
    }

    void groupNameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // Only 散文 is stored, so 全部 and 在线 must be refused as reserved names and not because they
        // are in the list.
        QLUserCacheManager::cachedBookShelfGroupActivity({"散文"});
        // Created before the check, whose message it has to catch.
        ToastLog toasts;
        QCOMPARE(ShelfGroups::checkGroupTitle(name), refusal.isEmpty());
        if (!refusal.isEmpty())
            QVERIFY(toasts.waitFor(refusal));
    }

    void aReloadDuringADragListsTheBookOnce()
    {
        storeBooks({"甲", "乙", "丙"});
        BookShelfDataSource source = wholeShelf();
        // The shelf is 丙, 乙, 甲, so this is 乙. The pointer is taken before changePosition(), which
        // lifts the book out of the list.
        const BookPtr dragged = bookOf(source.bookShelfArr[1]);
        source.changePosition(1);
        source.getBookArrWithBookGroupName(kAllBooksGroup);
        source.handleGroupData();
        // The cache still holds 乙, yet the reload leaves it out while it is being dragged.
        // Otherwise putting it back would list it twice.
        QCOMPARE(titlesOf(source.bookShelfArr), (QStringList{"丙", "甲"}));
        // Ends the drag by inserting the book at index 1, between the other two.
        source.getBackBook(1, dragged);
        QCOMPARE(titlesOf(source.bookShelfArr), (QStringList{"丙", "乙", "甲"}));
    }

    void changeTest_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("animates");
        // In the rows that animate, one list contains all ids of the other, whether reordered,
        // shortened or grown. In "replaced" b goes as x comes, and from an empty shelf there is
        // nothing to move.
        QTest::newRow("moved") << QStringList{"a", "b", "c"} << QStringList{"b", "a", "c"} << true;
        QTest::newRow("removed") << QStringList{"a", "b", "c"} << QStringList{"a", "c"} << true;
        QTest::newRow("grew") << QStringList{"a"} << QStringList{"a", "b"} << true;
        QTest::newRow("replaced") << QStringList{"a", "b"} << QStringList{"a", "x"} << false;
        QTest::newRow("was empty") << QStringList{} << QStringList{"a"} << false;
    }

    void changeTest()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, animates);
        const auto items = [](const QStringList &ids) {
            QList<ShelfItem> list;
            for (const QString &id : ids) {
                auto book = std::make_shared<Book>();
                // Equal names hash to equal ids within a run. The two lists hold different Book
                // objects, so the comparison has to go by id and not by pointer.
                book->bid = qHash(id);
                list << book;
            }
            return list;
        };
        BookShelfDataSource source;
        source.bookShelfArr = items(after);
        QCOMPARE(source.isNeedsAnimotionOfBookInBookShelfWithOldBooks(items(before)), animates);
    }

    void downloadsAreMatchedByTheWholeId_data()
    {
        QTest::addColumn<QString>("downloadId");
        QTest::addColumn<bool>("matches");
        // The part before the underscore must equal the book's id. 123_7 also begins with 12 but
        // belongs to another book, and 12 alone names no chapter.
        QTest::newRow("its chapter") << "12_7" << true;
        QTest::newRow("a longer id") << "123_7" << false;
        QTest::newRow("no chapter") << "12" << false;
    }

    void downloadsAreMatchedByTheWholeId()
    {
        QFETCH(QString, downloadId);
        QFETCH(bool, matches);
        Book book;
        book.bid = 12;
        FileDownloadInfo info;
        info.downloadId = downloadId;
        QCOMPARE(isDownloadOfBook(info, book), matches);
    }

    void coverTypeIsTheEndingOfTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        // The type is what follows the last dot of the file name, in capitals: 卷一.txt.zip gives
        // ZIP. A dot in a folder's name does not count, so 书.d yields no type.
        QTest::newRow("ending") << QString("/home/Documents/江南.epub") << QString("EPUB");
        QTest::newRow("last ending") << QString("/home/Documents/卷一.txt.zip") << QString("ZIP");
        QTest::newRow("none") << QString("/home/Documents/江南") << QString();
        QTest::newRow("dot in a folder") << QString("/home/书.d/江南") << QString();
    }

    void coverTypeIsTheEndingOfTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(coverTypeOfPath(path), type);
    }

    void shownProgress_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("shown");
        // Negative rates are raised to 0. A rate above 1 shows 0.999, just short of done, while
        // exactly 1.0 shows as done.
        QTest::newRow("below") << -0.2 << 0.0;
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("done") << 1.0 << 1.0;
        QTest::newRow("above") << 1.3 << 0.999;
    }

    void shownProgress()
    {
        QFETCH(double, rate);
        QFETCH(double, shown);
        QCOMPARE(shownProgressOfRate(rate), shown);
    }

    void onlyTheStoreItselfGetsTheToken_data()
    {
        // Set before the host is read below. The explicit port lets the last row differ from the
        // store in nothing but its port.
        Config::setForThisRun("storeHost", "https://store.example:8443");
        const QUrl store(Config::storeHost());
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isStore");
        QTest::newRow("the store") << store.resolved(QUrl("/book/1")).toString() << true;
        // The store's host and full address stand only in the query here. A search for them in the
        // text would match, so the parts of the URL have to be compared.
        QTest::newRow("mentions the store")
            << "https://elsewhere.example/?to=" + store.host() + "&p=" + store.toString() << false;
        // Begins with the store's host name but goes on to a different host, which a test of the
        // beginning would accept.
        QTest::newRow("its host elsewhere") << "https://" + store.host() + ".example/" << false;
        QTest::newRow("another port")
            << QString("%1://%2:1/").arg(store.scheme(), store.host()) << false;
    }

    void onlyTheStoreItselfGetsTheToken()
    {
        QFETCH(QString, address);
        QFETCH(bool, isStore);
        QCOMPARE(StoreLinks::isStoreAddress(QUrl(address)), isStore);
        // Ties the token to the same decision: the page address carries tk= exactly when the
        // address is the store's.
        QCOMPARE(StoreLinks::adPageAddress(address).contains("tk="), isStore);
    }

    void theClientsPairsFollowAnAdsOwnQuery()
    {
        const QString store = Config::storeHost();
        // The ad brings its own query, so the client's pairs must join it with & and not a second
        // question mark. Otherwise id would not read as 7.
        const QUrl withQuery(StoreLinks::adPageAddress(store + "/ad/1.chtml?id=7"));
        QCOMPARE(withQuery.path(), "/ad/1.chtml");
        QCOMPARE(QUrlQuery(withQuery).queryItemValue("id"), "7");
        QVERIFY(QUrlQuery(withQuery).hasQueryItem("tk"));
        // Without a query the client's pairs have to open one, or ak could not be read back as a
        // query item.
        const QUrl bare(StoreLinks::adPageAddress(store + "/ad/1.chtml"));
        QCOMPARE(QUrlQuery(bare).queryItemValue("ak"), Config::clientKey());
    }

    void onlyWebPagesGoToTheSystem()
    {
        QVERIFY(StoreLinks::isWebAddress(QUrl("https://example.com/a")));
        // Local files, scripts and other schemes are no web addresses, whatever follows the colon.
        for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "quillane://x"})
            QVERIFY(!StoreLinks::isWebAddress(QUrl(address)));
    }
};

QL_TEST(BookShelfDataSourceTest)
#include "BookShelfDataSourceTest.moc"
