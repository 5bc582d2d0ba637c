/*
 * Runs the whole application against a test server and works its shelf as a reader would: taps,
 * long presses, drags, swipes and menu clicks, then checks both what the window shows and what the
 * cache holds. Tests that need a clean start create the application with Start::Later, so that the
 * guest and the recommended-books flag are in place before launch. The helpers find books through
 * the cells in view, so a book scrolled out of view counts as not there. The shelf updates at its
 * own pace, so results are awaited with waitUntil, while settle() comes before checks that
 * something did not happen. One test hands its stored shelf to a child process, which reads it
 * back as a restart would.
 */
#include "App/Support/Application.h"
#include "Bookshelf/Bars/BookShelfMenu.h"
#include "Bookshelf/Bars/BookShelfNavControl.h"
#include "Bookshelf/Bars/QLBookManagerView.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/CircleProgressView.h"
#include "Bookshelf/Grid/QLBookCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/List/BookShelfTableViewCell.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Support/TaggedBooks.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Platform/Ui/Look.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Controls/TextInputs.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

#include <QLabel>

using namespace ql;
using namespace ql::test;

namespace {

// Three chapters, each a heading such as "第1章 江南" and a line of 40 times the same eight
// characters, as UTF-8. The title stands only in the headings, so two novels differ in nothing
// else.
QByteArray novel(const QString &title)
{
    QString text;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += QStringLiteral("第%1章 %2\n").arg(chapter).arg(title);
        text += QString("山色空蒙雨亦奇。").repeated(40) + "\n";
    }
    return text.toUtf8();
}

/// A new guest whose shelf gets no recommended books, so that it holds only what the test puts
/// there.
void launchWithEmptyShelf(Application &app)
{
    // The order counts: the flag belongs to the signed-in guest's start and must be set before
    // launch() builds the shelf. Callers therefore create the application with Start::Later.
    app.signInAsGuest();
    QLUserCacheManager::setRecommendBooksTapped();
    app.launch();
    app.skipLaunchScreen();
}

/// The shelf's book cells in view, in shelf order.
QList<BookShelfCollectionViewCell *> bookCells()
{
    QList<BookShelfCollectionViewCell *> cells;
    // Without a grid, as when the shelf shows as a list, the result is empty rather than a
    // failure, so callers can poll this while the window changes.
    auto *grid = find<ShelfCollectionView>();
    if (!grid)
        return cells;
    for (const auto &[index, cell] : grid->visibleCells()) {
        // The cast drops cells of other classes, such as the folders. It does not suffice alone,
        // since an ad is shown in a BookShelfCollectionViewCell too, so a cell must also hold a
        // book.
        auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
        if (bookCell && bookCell->book())
            cells.append(bookCell);
    }
    return cells;
}

// The first cell in view with this exact title, or null. The shelf may lay its cells out anew
// after a change, so look the cell up again after one instead of keeping the pointer.
BookShelfCollectionViewCell *cellOf(const QString &title)
{
    for (BookShelfCollectionViewCell *cell : bookCells()) {
        if (cell->book()->bookName == title)
            return cell;
    }
    return nullptr;
}

/// Imports a book and shows the shelf as a list; the book's row, or null if none shows.
BookShelfTableViewCell *listRowOfNewBook(Application &app, const QString &title)
{
    if (!app.importBook(title + ".txt", novel(title)))
        return nullptr;
    auto *shelf = waitFor<BookShelfVC>();
    shelf->changeBookShowStyle(ShelfPresentation::List);
    BookShelfTableViewCell *row = nullptr;
    const bool shows = waitUntil([&] {
        // Until the list has taken the grid's place, the title may be found in a grid cell or not
        // at all. Both give a null row here, so the wait goes on until the text belongs to a list
        // row.
        row = dynamic_cast<BookShelfTableViewCell *>(findText(title));
        return row != nullptr;
    });
    return shows ? row : nullptr;
}

// Compares channel by channel and leaves alpha out, to allow for small differences in drawing: a
// red of 200 matches 211 but not 212.
bool isNear(QColor color, QColor wanted)
{
    return std::abs(color.red() - wanted.red()) < 12
           && std::abs(color.green() - wanted.green()) < 12
           && std::abs(color.blue() - wanted.blue()) < 12;
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared; the slot that ends in
// _data only supplies the rows for the test it is named after.
class BookshelfTest : public QObject
{
    Q_OBJECT

private slots:
    void anImportedBookAppearsAndOpens()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QVERIFY(waitFor<BookShelfVC>());
        // The tip has to be seen first, or its absence after the import would prove nothing.
        QVERIFY(waitForText("世界那么大，先去书城挑本书看吧"));

        // Created before the import, so that it is already there when the toast comes, however
        // briefly that shows.
        ToastLog toasts;
        QVERIFY(app.importBook("江南.txt", novel("江南")));
        QVERIFY(toasts.waitFor("江南已添加到书架"));
        QVERIFY(waitUntil([] { return cellOf("江南") != nullptr; }));
        QVERIFY(waitForTextToGo("世界那么大，先去书城挑本书看吧"));
        BookShelfCollectionViewCell *cell = cellOf("江南");
        QCOMPARE(cell->badge(), CoverBadge::Local);
        QCOMPARE(cell->infoLine(), QString("尚未阅读"));
        QCOMPARE(cell->typeLabel(), QString("TXT"));
        screenshot("shelf-one-book");

        // A book converted at import is named by the file that came, not by its conversion.
        QVERIFY(app.importBook("月下.umd", umdFile({"月下", {"一"}, {"正文"}})));
        QVERIFY(waitUntil([] { return cellOf("月下") != nullptr; }));
        QCOMPARE(cellOf("月下")->typeLabel(), QString("UMD"));

        click(cell);
        QVERIFY(waitFor<BookReaderVC>());
    }

    /// A tap opens the book that lay under the press. When the shelf moves under the pointer
    /// before the release, as the header does when it folds soon after launch, it opens none.
    void aTapOpensOnlyTheBookThatWasPressed()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QVERIFY(app.importBook("甲.txt", novel("甲")));
        QVERIFY(app.importBook("乙.txt", novel("乙")));
        QVERIFY(waitUntil([] { return cellOf("甲") && cellOf("乙"); }));
        settle();
        auto *grid = find<ShelfCollectionView>();
        BookShelfCollectionViewCell *pressed = cellOf("乙");
        // The point is kept in the viewport's coordinates, not the cell's, so that the same spot
        // can be pressed again once the grid is back in its place.
        const QPoint onBook = pressed->mapTo(grid->viewport(), pressed->rect().center());

        press(grid->viewport(), onBook);
        const QPoint rest = grid->pos();
        // The grid slides up by half a cell while the button is down. The pointer stays where it
        // was on the screen and so lies on another part of the shelf at the release.
        grid->move(rest - QPoint(0, pressed->height() / 2));
        release();
        // Gives a reader opened by mistake the time to appear; without this the next check could
        // pass merely by being early.
        settle();
        QVERIFY(!find<BookReaderVC>());
        grid->move(rest);

        // The same press without the move opens the book, which shows that it was the move, and
        // not a badly aimed press, that kept the reader away above.
        press(grid->viewport(), onBook);
        release();
        auto *reader = waitFor<BookReaderVC>();
        QVERIFY(reader);
        QCOMPARE(reader->book()->bookName, "乙");
    }

    /// The shelf fetches the online shelf as it loads; the rest of the launch does not again.
    void theLaunchFetchesTheOnlineShelfOnce()
    {
        Application app(Application::Start::Later);
        // Set by either answer, a shelf with online books or one without, since the test asks only
        // that the first fetch has ended. The observers are registered before the launch, as the
        // fetch starts during it.
        bool isMerged = false;
        const QObject listener;
        for (const NotificationName &merged :
             {kOnlineBookShelfUpdatedNotificaton, kOnlineBookShelfNOBooksNotificaton})
            NotificationCenter::observe(merged, &listener, [&] { isMerged = true; });
        launchWithEmptyShelf(app);
        QVERIFY(waitUntil([&] { return isMerged; }));

        // A second fetch would have been sent with the first, so it would be in by now.
        constexpr int lateFetchMs = 1000;
        const QString fetch = "getuseronlinebookshelfs";
        // This wait is meant to run out: it returns true only if a second request turns up. A
        // passing run therefore spends the full second here.
        QVERIFY(!waitUntil([&] { return app.server.requests(fetch).size() > 1; }, lateFetchMs));
        // Rules out zero requests as well, which the wait above would let through.
        QCOMPARE(app.server.requests(fetch).size(), 1);
    }

    void theAddItemLeadsToWifiTransferPastTheEmptyTip()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        // Makes sure that the tip is on show when the clicks come, since the test is about getting
        // past it.
        QVERIFY(waitForText("世界那么大，先去书城挑本书看吧"));
        QVERIFY(clickText("添加"));
        QVERIFY(clickText("WIFI传书"));
        QVERIFY(waitFor<WifiTransmissionVC>());
    }

    void aBookReadLastMovesToTheFront()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QVERIFY(app.importBook("甲.txt", novel("甲")));
        QVERIFY(app.importBook("乙.txt", novel("乙")));
        QVERIFY(waitUntil([] { return bookCells().size() == 2; }));
        // Before any reading the last book added stands first, so 乙 leads. That makes 甲 the one to
        // open: its move to the front can then come only from being read.
        QCOMPARE(bookCells().first()->book()->bookName, QString("乙"));

        click(cellOf("甲"));
        auto *reader = waitFor<BookReaderVC>();
        QVERIFY(reader);
        // Lets the reader finish opening before it is told to close.
        settle();
        reader->exitBookReaderVCWithCompletionBlock();
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
        // The cells are collected anew at each poll, as the shelf reorders them. The size is
        // tested before first(), which must not be called on an empty list.
        QVERIFY(waitUntil([] {
            const auto cells = bookCells();
            return cells.size() == 2 && cells.first()->book()->bookName == "甲"
                   && cells.first()->infoLine() == "阅读至第1章";
        }));
        // Comes last, because the child reads the shelf that this test has left in storage. The
        // checks above make sure that the new order was reached before the child starts.
        QVERIFY(runInChildProcess("theOrderSurvivesARestart"));
    }

    // The second half of the test above. Start::AsLeft takes over the stored shelf, so there is no
    // sign-in and no import here. In an ordinary run there would be no such shelf to find, hence
    // the limit to the child process.
    void theOrderSurvivesARestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::AsLeft);
        QVERIFY(waitUntil([] {
            const auto cells = bookCells();
            return cells.size() == 2 && cells.first()->book()->bookName == "甲";
        }));
    }

    void manageModeDeletesTheSelectedBooks()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QVERIFY(app.importBook("甲.txt", novel("甲")));
        QVERIFY(app.importBook("乙.txt", novel("乙")));
        QVERIFY(waitUntil([] { return bookCells().size() == 2; }));
        // Taken while the cell still exists; after the deletion the id is the only way left to ask
        // the cache about the book.
        const QString deleted = cellOf("甲")->book()->bookId();
        // The long press both enters manage mode and selects the book under it, so the count
        // stands at one without a further tap.
        longPress(cellOf("甲"), QPoint(50, 60));
        release();
        QVERIFY(waitForText("已选1本"));
        auto *bar = find<QLBookManagerView>();
        QVERIFY(bar);
        QCOMPARE(bar->countText(), QString("1"));
        // Detail is off for this imported book even though just one book is selected.
        QVERIFY(!bar->button(ShelfBookAction::Detail)->isEnabled());
        screenshot("shelf-manage-selected");
        click(bar->button(ShelfBookAction::Delete));
        QVERIFY(waitUntil([] { return bookCells().size() == 1; }));
        // The cell could vanish while the book stays stored, so the cache is asked too.
        QVERIFY(!QLUserCacheManager::isBookExistWithBookId(deleted));
        // Deleting leaves nothing selected, and the bar then hides its count instead of showing a
        // zero.
        QVERIFY(!bar->isCountShown());
        QVERIFY(clickText("完成"));
        QVERIFY(waitForText("书架"));
    }

    void theMenuReopensJustAfterClosing()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        BookShelfMenu *menu = shelf->bookShelfMenu();
        // Open, close, and open again before the closing has ended.
        shelf->bookShelfNavButtonClick(ShelfNavButton::Menu);
        // Only the first opening is given time to end. The two clicks that follow have no pause
        // between them, so the third finds the menu still closing.
        settle();
        shelf->bookShelfNavButtonClick(ShelfNavButton::Menu);
        shelf->bookShelfNavButtonClick(ShelfNavButton::Menu);
        settle();
        // Both are checked because they can disagree: the end of the earlier closing could hide a
        // menu that already counts as open again.
        QVERIFY(menu->isVisible());
        QVERIFY(menu->isMenuOpen());
        // There is no book on this shelf, so there is nothing to manage.
        QVERIFY(!menu->entry(ShelfMenuEntry::ManageBooks)->isEnabled());
        QVERIFY(clickText("关于我们"));
        QVERIFY(waitUntil([menu] { return !menu->isVisible(); }));
    }

    void escClosesTheMenuAndLeavesTheShelf()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        shelf->bookShelfNavButtonClick(ShelfNavButton::Menu);
        settle();
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([shelf] { return !shelf->bookShelfMenu()->isVisible(); }));
        QVERIFY(!shelf->bookShelfMenu()->isMenuOpen());
        // The very same shelf object is still there, so Esc was used up by the menu and did not
        // reach the screen beneath.
        QCOMPARE(find<BookShelfVC>(), shelf);
    }

    void theDownloadRingFollowsItsBook()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        // A book with one chapter, built by hand and put straight into the cache, so that no
        // server or real download takes part. Its bid 12 and the chapter's vid 7 make up the
        // download id "12_7" used below.
        auto book = std::make_shared<Book>();
        book->bid = 12;
        book->bookName = "整本书";
        book->iswr = 1;
        book->ext = "epub";
        auto chapter = std::make_shared<Chapter>();
        chapter->bid = 12;
        chapter->vid = 7;
        book->chapters = QList<ChapterPtr>{chapter};
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        // The cache was changed behind the shelf's back, so the shelf must be told to read it
        // again.
        waitFor<BookShelfVC>()->reloadBookShelfContent();
        // The shelf may lay its cells out anew meanwhile, so the ring is looked up each time.
        const auto ring = [] {
            BookShelfCollectionViewCell *cell = cellOf("整本书");
            return cell ? cell->percentView() : nullptr;
        };
        QVERIFY(waitUntil([&] { return ring() && ring()->isVisible(); }));

        // Plays the part of the downloader: the shelf learns of progress through this notification
        // alone, so posting one moves the ring.
        const auto post = [](const QString &downloadId, double rate) {
            auto info = std::make_shared<FileDownloadInfo>();
            info->downloadId = downloadId;
            info->percentRate = rate;
            NotificationCenter::post(kFileDownloadProgressChangedNotification,
                                     {{"result", QVariant::fromValue(info)}});
        };
        post("12_7", 0.5);
        QVERIFY(waitUntil([&] { return ring() && ring()->progress() == 0.5; }));
        screenshot("shelf-download-ring");
        // This id belongs to another book but starts with the same digits: 123 against 12.
        // Matching by the beginning of the id would put 0.9 on this book's ring.
        post("123_7", 0.9);
        settle();
        QVERIFY(ring());
        // After settle(), which gives a wrongly matched update time to arrive. The ring is looked
        // up first, since a null one would end the test in a crash.
        QVERIFY(ring()->progress() != 0.9);
        // A rate of 1 ends the download: the ring hides and the cover's badge changes to Download.
        post("12_7", 1);
        QVERIFY(waitUntil([&] { return ring() && !ring()->isVisible(); }));
        QCOMPARE(cellOf("整本书")->badge(), CoverBadge::Download);
    }

    void aSwipedRowDeletesItsBook()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        BookShelfTableViewCell *row = listRowOfNewBook(app, "甲");
        QVERIFY(row);
        // 180 points to the left and 4 down: far enough for the row to stay open, and level enough
        // to count as a swipe. The 40 points of the next test are too few.
        drag(row, QPoint(300, 50), QPoint(120, 54));
        QVERIFY(waitUntil([row] { return row->isOpen(); }));
        screenshot("shelf-list-swiped");
        QVERIFY(row->swipeButton(ShelfBookAction::MoveToGroup)->isVisible());
        // The row offers only the actions that suit its book, and Comment is not among them for an
        // imported one.
        QVERIFY(!row->swipeButton(ShelfBookAction::Comment)->isVisible());
        click(row->swipeButton(ShelfBookAction::Delete));
        QVERIFY(waitForText("添加更多书籍"));
        QVERIFY(QLUserCacheManager::allBookIds().isEmpty());
    }

    /// The buttons lie under the row, which uncovers them as it slides, point for point.
    void aRowSwipedPartWayShowsAsMuchOfItsButtons()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        BookShelfTableViewCell *row = listRowOfNewBook(app, "甲");
        QVERIFY(row);
        settle();
        const int slid = 40;
        press(row, QPoint(300, 20));
        // Ten steps of 4 points, from 296 down to 260, so the row ends 40 points from where the
        // press began. The button stays down, since a release would start the row sliding back.
        for (int x = 296; x >= 300 - slid; x -= 4)
            moveTo(row, QPoint(x, 20));
        const QImage shown = shownPixels(row);
        // Counts the pixels in one line across the row that have the delete button's red; each
        // match adds one. With 40 points uncovered, about 40 should be red.
        int red = 0;
        for (int x = 0; x < shown.width(); ++x)
            red += isNear(shown.pixelColor(x, 10), Look::destructive);
        screenshotNow("shelf-list-swiped-part-way");
        // Released before the check, because a failing QVERIFY returns at once and would leave the
        // press held. The picture was taken earlier and is not affected.
        release();
        // Lets the edges blur a little: 37 to 43 red pixels pass.
        QVERIFY(std::abs(red - slid) <= 3);
        QVERIFY(waitUntil([row] { return !row->isOpen(); }));
    }

    void booksMoveIntoANewGroup()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QVERIFY(app.importBook("甲.txt", novel("甲")));
        QVERIFY(waitUntil([] { return cellOf("甲") != nullptr; }));
        longPress(cellOf("甲"), QPoint(50, 60));
        release();
        QVERIFY(waitForText("已选1本"));
        click(find<QLBookManagerView>()->button(ShelfBookAction::MoveToGroup));
        QVERIFY(clickText("新建分组"));
        auto *field = waitFor<TextField>();
        QVERIFY(field);
        typeInto(field, "小说");
        QVERIFY(clickText("确定"));
        // The group list has to close before the shelf behind it can be judged.
        QVERIFY(waitUntil([] { return !findText("分组列表"); }));
        QVERIFY(waitUntil([] { return find<QLBookCollectionViewCell>() != nullptr; }));
        // The group is checked twice, in the cache here and on the folder's cell below, since
        // either could be right without the other.
        QCOMPARE(QLUserCacheManager::booksWithTitle("小说").size(), 1);
        QCOMPARE(find<QLBookCollectionViewCell>()->countText(), QString("共1本"));
    }

    /// The picture that follows the finger is the cover alone, so the shelf shows around it.
    void aBookDraggedOntoAFolderJoinsItsGroup()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QLUserCacheManager::addNewGroup("散文");
        QVERIFY(app.importBook("甲.txt", novel("甲")));
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(waitUntil([] { return cellOf("甲") != nullptr; }));
        // Dragging a book onto a folder is done in manage mode, so the shelf is put into it
        // directly, with nothing selected.
        shelf->showMangeView();
        settle();
        auto *folder = find<QLBookCollectionViewCell>();
        auto *grid = find<ShelfCollectionView>();
        QVERIFY(folder && grid);
        const int cellWidth = cellOf("甲")->width();
        const QPoint from = cellOf("甲")->mapTo(grid->viewport(), QPoint(50, 60));
        const QPoint to = folder->mapTo(grid->viewport(), folder->rect().center());
        press(grid->viewport(), from);
        // Stopping half way starts the drag but drops nothing yet, so the picture can be caught in
        // flight.
        moveTo(grid->viewport(), (from + to) / 2);
        // Tells the dragged picture from the other labels: it lets the mouse through, holds a
        // pixmap and is wider than a cell, because the lifted book is drawn enlarged.
        const auto isSnapshot = [cellWidth](QWidget *widget) {
            auto *label = dynamic_cast<QLabel *>(widget);
            return label && label->testAttribute(Qt::WA_TransparentForMouseEvents)
                   && !label->pixmap().isNull() && label->width() > cellWidth;
        };
        // The cast needs no check of its own, since the predicate accepts nothing but a QLabel;
        // when none is found the null is caught on the next line.
        auto *snapshot = static_cast<QLabel *>(findWidget(isSnapshot));
        QVERIFY(snapshot);
        // Copied before the drop, as the label need not outlive the drag.
        const QImage picture = snapshot->pixmap().toImage();
        screenshotNow("shelf-drag-snapshot");
        moveTo(grid->viewport(), to);
        release();
        // Two opposite corners, each the third pixel in, must be fully transparent; a picture of
        // the whole cell would be opaque there.
        QCOMPARE(picture.pixelColor(2, 2).alpha(), 0);
        QCOMPARE(picture.pixelColor(picture.width() - 3, picture.height() - 3).alpha(), 0);
        // The cover fills the middle of the cell's upper part.
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() * 3 / 10).alpha(), 255);
        QVERIFY(waitUntil([] { return QLUserCacheManager::booksWithTitle("散文").size() == 1; }));
        QVERIFY(waitUntil([] { return find<QLBookCollectionViewCell>()->countText() == "共1本"; }));
    }

    /// In manage mode a press held on a book lifts it whichever way it then moves, here straight
    /// up onto a folder; a quick flick from a book scrolls and lifts nothing.
    void aHeldBookLiftsWhicheverWayItMoves()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        QLUserCacheManager::addNewGroup("散文");
        // The last added comes first after the folder, so the shelf reads 散文, 丙, 乙 and then 甲.
        // With three cells to a row 甲 starts the second one, right under the folder.
        for (const QString title : {"甲", "乙", "丙"})
            QVERIFY(app.importBook(title + ".txt", novel(title)));
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(waitUntil([] { return cellOf("甲") && cellOf("丙"); }));
        shelf->showMangeView();
        settle();
        auto *folder = find<QLBookCollectionViewCell>();
        auto *grid = find<ShelfCollectionView>();
        BookShelfCollectionViewCell *book = cellOf("甲");
        // Guards that layout: if the number of columns changes, the test fails here and not with a
        // puzzling result for the upward drag.
        QCOMPARE(book->x(), folder->x());
        QVERIFY(book->y() > folder->y());
        const QPoint from = book->mapTo(grid->viewport(), QPoint(50, 60));
        const QPoint to = folder->mapTo(grid->viewport(), folder->rect().center());

        // Takes the same path as the drag below and also ends on the folder, so only the missing
        // hold can account for the different outcome.
        flick(grid->viewport(), from, to);
        settle();
        QVERIFY(QLUserCacheManager::booksWithTitle("散文").isEmpty());

        longPress(grid->viewport(), from);
        moveTo(grid->viewport(), (from + to) / 2);
        moveTo(grid->viewport(), to);
        release();
        QVERIFY(waitUntil([] { return QLUserCacheManager::booksWithTitle("散文").size() == 1; }));
        QCOMPARE(QLUserCacheManager::booksWithTitle("散文").first()->bookName, "甲");
    }

    /// Closing the pop-up ad is no tap on it: the next launch shows it again when the server sends
    /// it, also when it arrives while the launch ad is still up.
    void aClosedPopupAdShowsAgainAtTheNextLaunch()
    {
        {
            // The inner block ends this application before the second is created, so the second
            // start is a real next launch on what the first left stored.
            Application app(Application::Start::Later, {.servesAds = true});
            launchWithEmptyShelf(app);
            QVERIFY(waitForText("弹窗广告"));
            QVERIFY(clickText("关闭"));
            QVERIFY(waitForTextToGo("弹窗广告"));
            // The launch ad of the next launch.
            QVERIFY(waitUntil(
                [] { return QLUserCacheManager::cachedLaunchImageActivity().has_value(); }));
        }

        Application app(Application::Start::Later, {.servesAds = true});
        // The steps of launchWithEmptyShelf, written out because the launch screen must stay up
        // until the pop-up ad has arrived.
        app.signInAsGuest();
        QLUserCacheManager::setRecommendBooksTapped();
        app.launch();
        // Having the ad in the cache while the launch ad still covers the window is the case to
        // test; skipping the launch screen sooner would lose it.
        QVERIFY(waitUntil(
            [] { return !QLUserCacheManager::cachedAdvsForAdvType(AdvType::Popup).isEmpty(); }));
        settle();
        screenshot("launch-ad");
        app.skipLaunchScreen();
        QVERIFY(waitForText("弹窗广告"));
    }

    // An ad is expected only where the switch is on and the network has one to give; the other two
    // rows take away one of these each.
    void aNativeAdStandsInForMissingShelfAds_data()
    {
        QTest::addColumn<bool>("switchedOn");
        QTest::addColumn<bool>("networkHasAds");
        QTest::addColumn<bool>("showsAd");
        QTest::newRow("switched on") << true << true << true;
        QTest::newRow("switched off") << false << true << false;
        QTest::newRow("load fails") << true << false << false;
    }

    void aNativeAdStandsInForMissingShelfAds()
    {
        QFETCH(bool, switchedOn);
        QFETCH(bool, networkHasAds);
        QFETCH(bool, showsAd);
        // The switch sits in a shared instance that outlives the test, so the guard turns it off
        // again even when a check returns early. It is set before the application exists, so that
        // the launch already sees it.
        QuillaneSDKMemoryStorage::sharedInstance().turnOnNativeAd = switchedOn;
        const auto switchBack =
            qScopeGuard([] { QuillaneSDKMemoryStorage::sharedInstance().turnOnNativeAd = false; });
        Application app(Application::Start::Later, {.servesNativeAds = networkHasAds});
        launchWithEmptyShelf(app);
        QVERIFY(app.importBook("江南.txt", novel("江南")));
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(waitUntil([] { return cellOf("江南") != nullptr; }));
        // A reference to the shelf's own data, so the waits below see ads arrive without asking
        // for it again.
        const BookShelfDataSource &shelfData = shelf->bookShelfDataSource();
        if (showsAd) {
            QVERIFY(waitUntil([&] { return !shelfData.advsInBookShelfArr.isEmpty(); }));
            QCOMPARE(shelfData.advsInBookShelfArr.size(), 1);
            QCOMPARE(shelfData.bookShelADType, ShelfAdType::Native);
            // std::get throws if the entry is of another kind; the comparison with
            // ShelfAdType::Native above comes first for that reason.
            const QString title = std::get<NativeAdPtr>(shelfData.advsInBookShelfArr.first())
                                      ->properties.value("title")
                                      .toString();
            QVERIFY(waitForText(title));
            const auto *adCell = dynamic_cast<BookShelfCollectionViewCell *>(findText(title));
            QVERIFY(adCell);
            QCOMPARE(adCell->badge(), CoverBadge::Recommend);
            screenshot("shelf-native-ad");
            return;
        }
        // An empty ad list proves something only once the shelf has had its chance to fill it.
        // With the switch on, that is after the native ad request; with it off, none is sent, so
        // the request for "adv" is awaited instead.
        const QString awaited = switchedOn ? "/native-ads" : "adv";
        QVERIFY(waitUntil([&] { return !app.server.requests(awaited).isEmpty(); }));
        settle();
        // Tells the two rows apart: switched off, the network is never asked; when the load fails,
        // it was asked and gave nothing.
        QCOMPARE(app.server.requests("/native-ads").isEmpty(), !switchedOn);
        QVERIFY(shelfData.advsInBookShelfArr.isEmpty());
        QVERIFY(cellOf("江南"));
    }
};

QL_TEST(BookshelfTest)
#include "BookshelfTest.moc"
