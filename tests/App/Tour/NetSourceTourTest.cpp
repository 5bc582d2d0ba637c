/*
 * Takes a book from a search on the open web to the shelf, with a test server playing the store,
 * the engines and the sites. The tests reach the same download queue in several ways: through the
 * search page and its popup, through download() for the download centre, and through a developer
 * helper. The last test takes another path, where an engine page offers a store book's chapters
 * and the book's own download queue fetches them. Results arrive later, so nearly every step waits
 * for a text, a toast or a state before the next one.
 */
#include "App/Developer/TestAddBookVC.h"
#include "App/Support/Application.h"
#include "App/Support/ShelfCells.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Files/FileDefine.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Network/Downloads/ResumableDownload.h"
#include "Network/StoreAddresses.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Downloads/DownloadChoiceView.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Web/WebView.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"
#include "WebStore/NetSource/NetSourceDownloadVC.h"
#include "WebStore/NetSource/NetSourceDownloadingView.h"
#include "WebStore/NetSource/NetSourceSearchVC.h"
#include "WebStore/NetSource/SearchChoiceView.h"
#include "WebStore/NetSource/WebFakeSearchVC.h"

#include <QCoreApplication>
#include <QUrlQuery>

using namespace ql;
using namespace ql::test;
using server::Origin;

namespace {

// Every Application in these tests works with this one shared manager, and the helper below puts
// its items there too.
NetSourceDownloadManager &manager()
{
    return *NetSourceDownloadManager::shareManager();
}

/// Downloads the link as the search would, from its probe.
NetSourceDownloadItemPtr download(const QString &link)
{
    // The probe answers through a callback, and the item is built from the headers it brings. No
    // answer in time gives null, and so does an item the manager will not start; QVERIFY around a
    // call therefore checks both. A download that starts and fails later still returns its item.
    std::optional<ResumableDownload::Probe> probe;
    ResumableDownload::probe(QUrl(link), std::chrono::seconds(5), qApp,
                             [&](const ResumableDownload::Probe &answer) { probe = answer; });
    if (!waitUntil([&] { return probe.has_value(); }))
        return nullptr;
    auto item =
        NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(probe->headers, link);
    return manager().startDownloadItem(item) ? item : nullptr;
}

} // namespace

/// A reader finds a book file on the open web, downloads it and puts it on the shelf.
class NetSourceTourTest : public QObject
{
    Q_OBJECT

private slots:
    void findsABookFileOnTheOpenWebAndPutsItOnTheShelf()
    {
        Application app;
        ToastLog toasts;
        QLGetAppDelegate().openStorePage(StoreAddress::searchResults("三国"));
        QVERIFY(waitForPageText("全网搜索"));
        screenshot("netsource-store-results");

        QVERIFY(clickPageText("没找到想要的？全网搜索“三国”"));
        auto *search = waitFor<NetSourceSearchVC>();
        QVERIFY(search);
        QCOMPARE(search->searchKey, "三国");
        QVERIFY(waitForPageText("全本 TXT 免费下载"));
        // The engine is asked for more than the key: 三国 is sent as 三国小说下载. The query is fully
        // decoded first, as the address may carry it percent-encoded.
        QCOMPARE(QUrlQuery(search->webView()->url()).queryItemValue("word", QUrl::FullyDecoded),
                 "三国小说下载");
        screenshot("netsource-engine-page");

        QVERIFY(clickPageText("《三国》全本 TXT 免费下载"));
        QVERIFY(waitUntil([] { return visibleButton("下载"); }));
        screenshot("netsource-offer");
        click(visibleButton("下载"));

        auto *popup = waitFor<NetSourceDownloadingView>();
        QVERIFY(popup);
        QCOMPARE(popup->bookTitle, "三国");
        // Each step that the popup shows, with whether it lets the book onto the shelf, so that a
        // busy machine that looks late still sees the step at the server's pause.
        using Step = std::pair<QString, bool>;
        // The list starts with what the popup shows now, in case the first data came before the
        // observer below was set up.
        QList<Step> steps{{popup->progressText(), popup->isAddEnabled()}};
        {
            // The observer is tied to this object, which lives only as long as the block, so
            // nothing is added to steps once the wait is over.
            const QObject looking;
            NotificationCenter::observe(kNetSourceDownloadReceiveDataNotification, &looking, [&] {
                steps.append({popup->progressText(), popup->isAddEnabled()});
            });
            // 37.50% is three eighths of the file. The false beside it demands that the book could
            // not be added at that step.
            QVERIFY(waitUntil([&] { return steps.contains(Step{"已下载37.50%", false}); }));
        }
        screenshot("netsource-downloading");
        QVERIFY(waitUntil([popup] { return popup->progressText() == "下载完成"; }));
        QVERIFY(popup->isAddEnabled());
        screenshot("netsource-downloaded");

        click(visibleButton("加入书架"));
        QVERIFY(waitUntil([] { return shelfBookTitled("三国") != nullptr; }));
        const BookPtr book = shelfBookTitled("三国");
        QVERIFY(readFile(book->localFilePath()).startsWith("三国\n\n第一章"));
        // Once the book is on the shelf, its item has to be gone from the finished downloads.
        QVERIFY(manager().allDownloadedItems().isEmpty());
        // The downloaded file goes from the net source folder only after the book is in place, so
        // the folder is polled until it is empty.
        LNFileManager::defaultManager().whenIdle(&app.delegate, [] {});
        QVERIFY(waitUntil([] {
            return QDir(FileDefine::quillaneNetSourceFileDirectory())
                .entryList(QDir::Files)
                .isEmpty();
        }));
    }

    /// A site of the open web that cannot be reached says so in place of a white page, the tool
    /// bar steps back past it, and the retry tries it again.
    void saysWhenASiteOfTheOpenWebCannotBeReached()
    {
        Application app;
        // Stands in for the engine's result page with two links that fail in different ways: one
        // to a port of this machine, the other to a name under .invalid, which never resolves.
        app.server.answerWith(
            "/s",
            server::Response{.contentType = "text/html; charset=utf-8",
                             .body = "<p><a href='http://127.0.0.1:1/'>关着的站</a></p>"
                                     "<p><a href='http://nowhere.invalid/'>没有的站</a></p>"});
        QLGetAppDelegate().openStorePage(StoreAddress::searchResults("三国"));
        QVERIFY(clickPageText("没找到想要的？全网搜索“三国”"));
        auto *search = waitFor<NetSourceSearchVC>();
        QVERIFY(search);
        for (const QString site : {"关着的站", "没有的站"}) {
            QVERIFY(clickPageText(site));
            QVERIFY(waitUntil([search] { return search->isErrorShown(); }));
            QVERIFY(findText("网页加载失败"));
            screenshot("netsource-unreachable-site");
            click(findText("重新加载"));
            // The error has to go as soon as the retry is tapped. Without this check the wait
            // below could be met by the old error, and would not show that the site was tried
            // again.
            QVERIFY(!search->isErrorShown());
            QVERIFY(waitUntil([search] { return search->isErrorShown(); }));

            // The button is looked up by its accessible name, not by a text on it.
            QWidget *back = findWidget([](QWidget *widget) {
                return widget->isVisible() && widget->accessibleName() == "后退";
            });
            QVERIFY(back && back->isEnabled());
            click(back);
            // Back has to lead to the result page with the link on it, ready for the next round of
            // the loop.
            QVERIFY(waitForPageText(site));
            QVERIFY(!search->isErrorShown());
        }

        // An engine that cannot be reached at all; Back leaves it for the store.
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<NetSourceSearchVC>(); }));
        // The old search screen is closed first, so that the one opened next starts out with this
        // engine address.
        Config::setForThisRun("netSourceEngineHost1", "http://127.0.0.1:1");
        QVERIFY(clickPageText("没找到想要的？全网搜索“三国”"));
        search = waitFor<NetSourceSearchVC>();
        QVERIFY(search);
        QVERIFY(waitUntil([search] { return search->isErrorShown(); }));
        screenshot("netsource-unreachable-engine");
        // The setting holds for the run and not just for this test, so it is cleared before the
        // test goes on.
        Config::setForThisRun("netSourceEngineHost1", {});
        key(Qt::Key_Escape);
        QVERIFY(waitForPageText("没找到想要的？全网搜索“三国”"));
    }

    // Follows four downloads through the centre: a ZIP and a RAR that finish, one link that fails
    // and one slow file that stays running long enough to be paused. Later counts build on earlier
    // ones, so a download added or removed here changes the numbers further down.
    void managesDownloadsInTheDownloadCentre()
    {
        Application app;
        ToastLog toasts;
        const auto link = [&app](const QString &path) {
            return app.server.url(Origin::OpenWeb, path);
        };
        QLGetAppDelegate().open(Destination::DownloadCentre);
        auto *centre = waitFor<NetSourceDownloadVC>();
        QVERIFY(centre);
        QVERIFY(centre->isTipShown());
        // The escaped path reads 三国合集.zip when decoded, which is the name the toast below has to
        // show.
        QVERIFY(download(link("/files/%E4%B8%89%E5%9B%BD%E5%90%88%E9%9B%86.zip")));
        QVERIFY(download(link("/gone/book.txt")));
        // A RAR whose name comes in quotes, served as a web page.
        QVERIFY(download(link("/attachment/quoted")));
        const NetSourceDownloadItemPtr slow = download(link("/slow/big.txt"));
        QVERIFY(slow);
        QVERIFY(toasts.waitFor("book.txt 下载失败"));
        QVERIFY(toasts.waitFor("三国合集.zip 已下载完成"));
        // A download joins the list as its first bytes arrive, which on a busy machine may be
        // after the RAR has joined it: the list waited for is the failed one and the slow one.
        QVERIFY(waitUntil([centre, slow] {
            return centre->dataArr().size() == 2 && centre->dataArr().contains(slow);
        }));
        QVERIFY(!centre->isTipShown());
        screenshot("netsource-centre-running");

        // One running item: it can be paused or deleted, not started.
        const int slowRow = int(centre->dataArr().indexOf(slow));
        centre->tableViewDidSelectRowAtIndexPath(slowRow);
        QCOMPARE(centre->badgeText(), "1");
        QVERIFY(!centre->startBtn()->isEnabled());
        QVERIFY(centre->stopBtn()->isEnabled());
        click(centre->stopBtn());
        QCOMPARE(slow->state, NetSourceDownloadStatePaused);
        // Pausing also unticks the row, which empties the badge: no ticked rows show as an empty
        // text, not as 0.
        QCOMPARE(centre->badgeText(), "");
        QVERIFY(!centre->isRowTicked(slowRow));
        screenshot("netsource-centre-paused");

        // Select-all, then a tap unticks one row, which stays unticked.
        centre->toggleCheakAll();
        QCOMPARE(centre->badgeText(), "2");
        centre->tableViewDidSelectRowAtIndexPath(0);
        QVERIFY(!centre->isRowTicked(0));
        QCOMPARE(centre->badgeText(), "1");

        // The finished archives give their books: two from the ZIP, one from the RAR.
        QVERIFY(toasts.waitFor("book.rar 已下载完成"));
        // The running list still has one ticked row, and changing the segment must drop it, so the
        // badge goes from 1 to empty.
        centre->segmentControlClick(1);
        QCOMPARE(centre->badgeText(), "");
        QCOMPARE(centre->dataArr().size(), 2);
        // The same button serves both lists: it starts downloads in the first and adds books to
        // the shelf in the second, where the stop button has no use and is hidden.
        QCOMPARE(centre->startBtn()->text(), "加入书架");
        QVERIFY(centre->stopBtn()->isHidden());
        centre->toggleCheakAll();
        screenshot("netsource-centre-finished");
        click(centre->startBtn());
        QVERIFY(waitUntil([] {
            return shelfBookTitled("三国·上部") && shelfBookTitled("三国·下部")
                   && shelfBookTitled("book");
        }));
        QVERIFY(waitUntil([centre] { return centre->dataArr().isEmpty(); }));

        // Twelve ticked rows read "9+".
        for (int i = 0; i < 11; ++i)
            QVERIFY(download(link("/gone/book.txt")));
        QVERIFY(waitUntil([] {
            return std::ranges::count_if(
                       manager().allDownloadingItems(),
                       [](const auto &item) { return item->state == NetSourceDownloadStateFailed; })
                   == 12;
        }));
        centre->segmentControlClick(0);
        centre->toggleCheakAll();
        QCOMPARE(centre->badgeText(), "9+");
        screenshot("netsource-centre-failed");
        click(centre->deleteBtn());
        // The list is checked with no wait, so deleting has to empty it within the tap. The tip
        // then comes back, as it was before the first download.
        QVERIFY(centre->dataArr().isEmpty());
        QVERIFY(centre->isTipShown());
        screenshot("netsource-centre-empty");
    }

    void theDeveloperDownloadTestReachesTheQueue()
    {
        Application app;
        // Takes the second and third of the developer links; mid(1, 2) starts at index 1 and
        // yields two.
        for (const QString &link : TestAddBookVC::downloadLinks().mid(1, 2))
            startNetSourceTestDownload(link, "file1test");
        QVERIFY(waitUntil([] { return manager().allDownloadedItems().size() == 2; }));
        // Only the first nine characters are compared, the length of file1test, so whatever
        // follows in the file name is left open.
        QCOMPARE(manager().allDownloadedItems().at(0)->fileName().left(9), "file1test");
        QVERIFY(readFile(manager().allDownloadedItems().at(1)->filePath()).startsWith("灯塔来信"));
    }

    void downloadsTheChaptersOfAStoreBookFromTheEnginePage()
    {
        Application app;
        ToastLog toasts;
        // The server's switch that offers the engines first.
        writeFile(app.server.dataFolder() + "/online-parameters.json",
                  R"({"nativeReadOnOff": "1"})");
        bool isUpdated = false;
        AnalyticsOnlineParameter::update(Config::contentHost(), [&isUpdated] { isUpdated = true; });
        QVERIFY(waitUntil([&isUpdated] { return isUpdated; }));
        QCOMPARE(AnalyticsOnlineParameter::value("nativeReadOnOff"), "1");
        QLGetAppDelegate().openBookDetail(QString::number(TestServer::freeBookId));
        QVERIFY(waitForPageText("在全网找这本书"));
        QVERIFY(clickPageText("在全网找这本书"));
        auto *choice = waitFor<SearchChoiceView>();
        QVERIFY(choice);
        // Index 2 is the third engine, and the button at the same index is tapped below, so labels
        // and buttons have to keep one order.
        QCOMPARE(choice->searchLabels().at(2)->text(), "通过 神马搜索 阅读");
        screenshot("netsource-engine-choice");

        click(choice->searchItemBtns().at(2));
        auto *fake = waitFor<WebFakeSearchVC>();
        QVERIFY(fake);
        QCOMPARE(fake->searchType, SearchEngineType::Shenma);
        auto *sheet = waitFor<DownloadChoiceView>();
        QVERIFY(sheet);
        const QString title = fake->book->bookName;
        // This engine gets the plain book title under q, unlike the search above, which adds words
        // to the key and sends it as word.
        QCOMPARE(QUrlQuery(fake->webView()->url()).queryItemValue("q", QUrl::FullyDecoded), title);
        screenshot("netsource-engine-chapters");

        // The label is built from the book's own chapter count: a vct of 12 would make it
        // 下载全本（共12章）.
        click(visibleButton(QString("下载全本（共%1章）").arg(fake->book->vct)));
        QVERIFY(toasts.waitFor("已加入下载队列"));
        // Joining the queue must also have stored the book. The stored copy is the one asked about
        // its chapters, and the wait ends with the first chapter, index 0, not with the whole
        // book.
        QVERIFY(QLUserCacheManager::isBookExistWithBookId(fake->book->bookId()));
        const BookPtr shelved = QLUserCacheManager::cachedBookWithBookId(fake->book->bookId());
        QVERIFY(waitUntil([shelved] { return isDownloadedOfChapterIndex(*shelved, 0); }));
    }
};

QL_TEST(NetSourceTourTest)
#include "NetSourceTourTest.moc"
