#include "App/Support/Application.h"
#include "App/Support/ShelfCells.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Files/FileDefine.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Network/Downloads/ResumableDownload.h"
#include "Network/StoreAddresses.h"
#include "Platform/Ui/Button.h"
#include "Platform/Web/WebView.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"
#include "WebStore/NetSource/NetSourceDownloadVC.h"
#include "WebStore/NetSource/NetSourceDownloadingView.h"
#include "WebStore/NetSource/NetSourceSearchVC.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

namespace {

/// The downloads of the path by the client itself, not by the web view that shows the link.
qsizetype downloadsOf(const TestServer &server, const QString &path)
{
    qsizetype count = 0;
    for (const server::Request &request : server.requests(path)) {
        count += request.method == server::Request::Method::Get
                 && !request.header("user-agent").contains("QtWebEngine");
    }
    return count;
}

QString netSourceFile(const QString &name)
{
    return FileDefine::quillaneNetSourceFileDirectory() + '/' + name;
}

/// Opens the open-web search for the words from the store's results, as a reader does.
NetSourceSearchVC *searchTheOpenWebFor(const QString &words)
{
    QLGetAppDelegate().openStorePage(StoreAddress::searchResults(words));
    if (!clickPageText(QString("没找到想要的？全网搜索“%1”").arg(words)))
        return nullptr;
    auto *search = waitFor<NetSourceSearchVC>();
    return search && waitForPageText("全本 TXT 免费下载") ? search : nullptr;
}

/// Taps a link of the results and 下载 on the sheet that offers it; the popup that follows. No
/// other popup may be open.
NetSourceDownloadingView *download(const QString &linkText)
{
    if (!clickPageText(linkText) || !waitUntil([] { return visibleButton("下载"); }))
        return nullptr;
    click(visibleButton("下载"));
    return waitFor<NetSourceDownloadingView>();
}

bool isFinished(const NetSourceDownloadingView *popup)
{
    return popup->progressText() == "下载完成" && popup->isAddEnabled();
}

void leaveTheSearch()
{
    key(Qt::Key_Escape);
    QVERIFY(waitUntil([] { return !find<NetSourceDownloadingView>(); }));
    key(Qt::Key_Escape);
    QVERIFY(waitUntil([] { return !find<NetSourceSearchVC>(); }));
}

/// Leaves the search, searches for the words again and downloads the link once more. Returns the
/// sheet once its download has ended, which it must not say before.
NetSourceDownloadingView *downloadFromANewSearch(const QString &words, const QString &linkText)
{
    leaveTheSearch();
    if (!searchTheOpenWebFor(words))
        return nullptr;
    NetSourceDownloadingView *popup = download(linkText);
    if (!popup || isFinished(popup))
        return nullptr;
    return waitUntil([popup] { return isFinished(popup); }) ? popup : nullptr;
}

} // namespace

/// A download sheet says 下载完成 only for the file that the tapped link gave, there and then, and
/// its 加入书架 puts exactly that file on the shelf.
class NetSourceDownloadsTest : public QObject
{
    Q_OBJECT

private slots:
    /// Each case finds the folder as a new user does.
    void init() { QDir(FileDefine::quillaneNetSourceFileDirectory()).removeRecursively(); }

    void eachDownloadFetchesItsOwnLink()
    {
        Application app;
        QVERIFY(searchTheOpenWebFor("三国"));
        NetSourceDownloadingView *popup = download("《三国》全本 TXT 免费下载");
        QVERIFY(popup);
        QVERIFY(waitUntil([popup] { return isFinished(popup); }));
        QCOMPARE(downloadsOf(app.server, "/files/三国.txt"), 1);
        QVERIFY(readFile(netSourceFile("三国.txt")).startsWith("三国\n"));

        // Back out of the search, and in again: the same link is fetched again.
        QVERIFY(downloadFromANewSearch("三国", "《三国》全本 TXT 免费下载"));
        QCOMPARE(downloadsOf(app.server, "/files/三国.txt"), 2);
        QVERIFY(QFile::exists(netSourceFile("三国1.txt")));

        // A second topic, its own file.
        popup = downloadFromANewSearch("现代", "《现代》全本 TXT 免费下载");
        QVERIFY(popup);
        QCOMPARE(popup->bookTitle, "现代");
        QCOMPARE(downloadsOf(app.server, "/files/现代.txt"), 1);
        QVERIFY(readFile(netSourceFile("现代.txt")).startsWith("现代\n"));

        click(visibleButton("加入书架"));
        QVERIFY(waitUntil([] { return shelfBookTitled("现代") != nullptr; }));
        QVERIFY(readFile(shelfBookTitled("现代")->localFilePath()).startsWith("现代\n"));
    }

    /// A file that went from the folder after its download is fetched again, also by its own
    /// sheet, which never puts on the shelf a file that is not there.
    void aFileThatIsGoneIsFetchedAgain()
    {
        Application app;
        QVERIFY(searchTheOpenWebFor("三国"));
        NetSourceDownloadingView *popup = download("《三国》全本 TXT 免费下载");
        QVERIFY(popup);
        QVERIFY(waitUntil([popup] { return isFinished(popup); }));
        QVERIFY(QFile::remove(netSourceFile("三国.txt")));

        click(visibleButton("加入书架"));
        QVERIFY(waitUntil([&] { return downloadsOf(app.server, "/files/三国.txt") == 2; }));
        QVERIFY(waitUntil([popup] { return isFinished(popup); }));
        QVERIFY(readFile(netSourceFile("三国.txt")).startsWith("三国\n"));
        QVERIFY(!shelfBookTitled("三国"));
        click(visibleButton("加入书架"));
        QVERIFY(waitUntil([] { return shelfBookTitled("三国") != nullptr; }));

        // The same link again once the book is on the shelf: the file moved away with it.
        QVERIFY(downloadFromANewSearch("三国", "《三国》全本 TXT 免费下载"));
        QCOMPARE(downloadsOf(app.server, "/files/三国.txt"), 3);
        QVERIFY(QFile::exists(netSourceFile("三国.txt")));
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<NetSourceDownloadingView>(); }));
    }

    /// The download centre's 加入书架 fetches again a finished file that has gone, and adds it once
    /// it is there.
    void theDownloadCentreFetchesAGoneFileAgain()
    {
        Application app;
        const QString link =
            app.server.url(server::Origin::OpenWeb, "/files/%E7%8E%B0%E4%BB%A3.txt");
        std::optional<ResumableDownload::Probe> probe;
        ResumableDownload::probe(QUrl(link), std::chrono::seconds(5), qApp,
                                 [&](const ResumableDownload::Probe &answer) { probe = answer; });
        QVERIFY(waitUntil([&] { return probe.has_value(); }));
        NetSourceDownloadManager &manager = *NetSourceDownloadManager::shareManager();
        const NetSourceDownloadItemPtr item =
            NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(probe->headers,
                                                                                  link);
        QVERIFY(manager.startDownloadItem(item));
        QVERIFY(waitUntil([&] { return item->state == NetSourceDownloadStateFinished; }));
        QVERIFY(QFile::remove(netSourceFile("现代.txt")));

        QLGetAppDelegate().open(Destination::DownloadCentre);
        auto *centre = waitFor<NetSourceDownloadVC>();
        QVERIFY(centre);
        centre->segmentControlClick(1);
        centre->tableViewDidSelectRowAtIndexPath(int(centre->dataArr().indexOf(item)));
        click(centre->startBtn());
        QVERIFY(waitUntil([&] { return downloadsOf(app.server, "/files/现代.txt") == 2; }));
        QVERIFY(!manager.allDownloadedItems().contains(item));
        QVERIFY(waitUntil([] { return QFile::exists(netSourceFile("现代.txt")); }));
        QVERIFY(readFile(netSourceFile("现代.txt")).startsWith("现代\n"));
        QVERIFY(!shelfBookTitled("现代"));

        const auto rowOfTheNewFile = [centre] {
            const auto &rows = centre->dataArr();
            const auto found = std::ranges::find_if(rows, [](const NetSourceDownloadItemPtr &row) {
                return row->filePath() == netSourceFile("现代.txt");
            });
            return found == rows.end() ? -1 : int(found - rows.begin());
        };
        QVERIFY(waitUntil([&] { return rowOfTheNewFile() >= 0; }));
        centre->tableViewDidSelectRowAtIndexPath(rowOfTheNewFile());
        click(centre->startBtn());
        QVERIFY(waitUntil([] { return shelfBookTitled("现代") != nullptr; }));
    }

    /// Two links that name the same file: each sheet follows its own download and adds its own.
    void twoLinksOfOneNameKeepTheirOwnFiles()
    {
        Application app;
        QVERIFY(searchTheOpenWebFor("三国"));
        NetSourceDownloadingView *first = download("《三国》全本 TXT 免费下载");
        QVERIFY(first);
        QVERIFY(waitUntil([first] { return isFinished(first); }));
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<NetSourceDownloadingView>(); }));
        // The tool bar's back arrow takes presses once the page that the link opened is in the
        // history; on a busy machine that can come after the sheet has gone.
        QWidget *back = findWidget([](QWidget *widget) {
            return widget->isVisible() && widget->accessibleName() == "后退";
        });
        QVERIFY(waitUntil([back] { return back->isEnabled(); }));
        click(back);
        QVERIFY(waitForPageText("镜像站下载"));
        NetSourceDownloadingView *second = download("《三国》镜像站下载");
        QVERIFY(second);
        QCOMPARE(second->bookTitle, "三国");
        QVERIFY(!isFinished(second));
        QVERIFY(waitUntil([second] { return isFinished(second); }));
        QCOMPARE(downloadsOf(app.server, "/mirror"), 1);
        QVERIFY(QFile::exists(netSourceFile("三国.txt")));
        QVERIFY(QFile::exists(netSourceFile("三国1.txt")));

        click(visibleButton("加入书架"));
        QVERIFY(waitUntil([] { return shelfBookTitled("三国1") != nullptr; }));
        QVERIFY(!shelfBookTitled("三国"));
        QVERIFY(QFile::exists(netSourceFile("三国.txt")));
    }
};

QL_TEST(NetSourceDownloadsTest)
#include "NetSourceDownloadsTest.moc"
