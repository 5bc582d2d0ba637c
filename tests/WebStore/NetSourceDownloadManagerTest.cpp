/*
 * Downloads files from a test server through the shared download manager and checks their states,
 * names, places and lists, also across a quit, a switch of account and a relaunch. The usual path
 * is start(), which probes a link, builds an item from the headers and hands it to the manager;
 * the finish notification then adds the item to m_finished, whose size the tests wait for.
 * Manager, server and home are shared by the test functions, so files that one leaves behind
 * affect the names that later ones get.
 */
#include "WebStore/NetSource/NetSourceDownloadManager.h"
#include "Account/Manager/AccountManager.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Files/FileDefine.h"
#include "Foundation/Notifications.h"
#include "Network/Downloads/ResumableDownload.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "WebStore/NetSource/NetSourceDownloadCache.h"
#include "WebStore/NetSource/NetSourceDownloadingView.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QUrl>

#include <atomic>

using namespace ql;
using namespace ql::test;
using server::Origin;

namespace {

NetSourceDownloadManager &manager()
{
    return *NetSourceDownloadManager::shareManager();
}

QString folder()
{
    return FileDefine::quillaneNetSourceFileDirectory();
}

/// Every file of the home.
QSet<QString> filesOfHome()
{
    // Hidden files count as well, so that the difference of two such sets shows whatever a
    // download has added anywhere in the home.
    QSet<QString> files;
    QDirIterator all(Home::path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (all.hasNext())
        files.insert(QDir::cleanPath(all.next()));
    return files;
}

/// Whether this process holds the file open, as a download does until its transfer has ended.
bool isOpenHere(const QString &path)
{
    // Empty for a file that does not exist, which then counts as not open.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    // Linux keeps a link here for each open descriptor of this process, pointing to the file's
    // path.
    const QDir handles("/proc/self/fd");
    for (const QString &handle : handles.entryList(QDir::AllEntries | QDir::System)) {
        if (QFile::symLinkTarget(handles.filePath(handle)) == target)
            return true;
    }
    return false;
}

/// Keeps every thread of the shared pool busy for its life, so that work handed to the pool waits.
class HeldPool
{
public:
    // Gives the pool one blocking task for each thread and waits up to ten seconds for them. A
    // shortfall is not reported here, so a test asks holds() before it relies on this.
    HeldPool()
    {
        // The held tasks own the gate with this: a thread that the release wakes may first run
        // after this is gone, and would then wait on a gate that no longer exists, for ever.
        for (int thread = 0; thread < threadCount; ++thread)
            WorkQueue::background().run([gate = m_gate] {
                // Counted before it blocks. No task ends before the release, so a full count means
                // that each one sits on a thread of its own.
                ++gate->holding;
                gate->open.acquire();
            });
        (void)QTest::qWaitFor([this] { return m_gate->holding == threadCount; }, 10000);
    }

    ~HeldPool() { release(); }
    Q_DISABLE_COPY_MOVE(HeldPool)

    /// True once every thread waits here and a further task is still waiting for one.
    bool holds()
    {
        if (m_gate->holding != threadCount)
            return false;
        // Shared, since the task runs after this function has returned, once the pool is free
        // again.
        auto ran = std::make_shared<std::atomic_bool>(false);
        WorkQueue::background().run([ran] { *ran = true; });
        // Time enough for an idle thread to take the task, if there were one.
        QTest::qWait(100);
        return !*ran;
    }

    // May be called twice, as by a test and then by the destructor. With 4 threads the first call
    // releases 4 - 0 = 4 and the second 4 - 4 = 0.
    void release() { m_gate->open.release(threadCount - std::exchange(m_released, threadCount)); }

private:
    struct Gate
    {
        std::atomic_int holding = 0;
        // Starts with nothing to acquire, so each task blocks until release().
        QSemaphore open;
    };

    // As many as the pool has.
    const int threadCount = std::max(4, QThread::idealThreadCount());
    const std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    int m_released = 0;
};

} // namespace

class NetSourceDownloadManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A child process keeps the account that it finds in the shared home. A guest sign-in
        // would replace it, and findsOnlyTheOwnFinishedDownload() expects "reader_b".
        if (!isChildProcess())
            m_server.signInAsGuest("first-device");
        // This comes for failed downloads too, so m_finished counts both outcomes.
        NotificationCenter::observe(kNetSourceDownloadFinishNotification, this,
                                    [this](const Notification &notification) {
                                        m_finished.append(itemOfNotification(notification));
                                    });
    }

    // Runs before each test function, so that the sizes they wait for count from zero.
    void init() { m_finished.clear(); }

    void finishesUnderAFreeNameAndFailsOnA404()
    {
        // The moves wait until both transfers of one name have ended, as when they end together.
        HeldPool pool;
        QVERIFY(pool.holds());
        const NetSourceDownloadItemPtr first = start("/files/%E4%B9%A6.txt");
        const NetSourceDownloadItemPtr second = start("/files/%E4%B9%A6.txt");
        const NetSourceDownloadItemPtr gone = start("/gone/book.txt");
        QVERIFY(first && second && gone);
        QVERIFY(first->identifier() != second->identifier());
        // All bytes received is not yet the end: the transfer must also have closed its file. A
        // total of 0 is ruled out first, as it would equal a received length of 0 before anything
        // has come.
        const auto hasEnded = [](const NetSourceDownloadItemPtr &item) {
            return item->totalLength() > 0 && item->receivedDataLength == item->totalLength()
                   && !isOpenHere(item->partialFilePath());
        };
        QVERIFY(waitUntil([&] { return hasEnded(first) && hasEnded(second); }));
        // The failed download needs no move, so it alone may have been announced while the pool is
        // held.
        QVERIFY(m_finished.size() <= 1);
        // From here on both moves compete for the same free name.
        pool.release();
        QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 3, 10000);

        QCOMPARE(first->state, NetSourceDownloadStateFinished);
        QCOMPARE(second->state, NetSourceDownloadStateFinished);
        // Compared as a set, because either download may win the plain name.
        QCOMPARE(QSet({first->fileName(), second->fileName()}), QSet<QString>({"书", "书1"}));
        QVERIFY(readFile(first->filePath()) == readFile(second->filePath()));
        QVERIFY(readFile(first->filePath()).startsWith("书"));
        QVERIFY(manager().allDownloadedItems().contains(first));
        QVERIFY(!QFile::exists(first->partialFilePath())
                && !QFile::exists(second->partialFilePath()));

        // A 404 page is no book.
        QCOMPARE(gone->state, NetSourceDownloadStateFailed);
        // A failed download stays among the unfinished ones.
        QVERIFY(manager().allDownloadingItems().contains(gone));
        QVERIFY(!QFile::exists(folder() + "/book.txt"));
        QVERIFY(!QFile::exists(gone->tmpFilePath()));
    }

    void shortensANameThatTheDiskCannotHold()
    {
        // 5 characters times 20 are 100, which take 300 bytes in UTF-8, more than the 255 that
        // common Linux file systems allow for a name.
        const QString title = QString("很长的书名").repeated(20);
        const NetSourceDownloadItemPtr item =
            start("/files/" + QUrl::toPercentEncoding(title) + ".txt");
        QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 1, 10000);
        QCOMPARE(item->state, NetSourceDownloadStateFinished);
        // The shortened name keeps the title's beginning and still ends on its last three
        // characters.
        QVERIFY2(item->fileName().startsWith("很长的书名") && item->fileName().endsWith("的书名"),
                 qPrintable(item->fileName()));
        QVERIFY(readFile(item->filePath()).startsWith(title.toUtf8()));
        manager().removeDownloadItem(item);
    }

    void keepsAClimbingNameInsideTheFolder()
    {
        const QSet<QString> before = filesOfHome();
        const NetSourceDownloadItemPtr item = start("/attachment/escape");
        QVERIFY(item);
        QCOMPARE(item->fileName(), "x");
        QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 1, 10000);
        QCOMPARE(item->state, NetSourceDownloadStateFinished);
        QCOMPARE(QFileInfo(item->filePath()).dir().path(), folder());
        QSet<QString> added = filesOfHome();
        // The database may be written meanwhile, so its files are let through, including those
        // whose names go on after "cache.db".
        for (const QString &path : added.subtract(before))
            QVERIFY2(path.startsWith(folder() + '/') || path.contains("/Documents/cache.db"),
                     qPrintable(path));
        // Removing the item must delete its file as well, which the next line checks.
        manager().removeDownloadItem(item);
        QVERIFY(!QFile::exists(folder() + "/x.txt"));
    }

    void refusesWhatIsNotTheWeb()
    {
        const auto local = NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(
            {{"Content-Type", "text/plain"}}, QUrl::fromLocalFile("/etc/hostname").toString());
        QVERIFY(!manager().startDownloadItem(local));
        // Here the link itself is a web address, but the header redirects to a local file, so both
        // have to be looked at.
        const auto elsewhere =
            NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(
                {{"Location", "file:///etc/hostname"}}, m_server.url(Origin::OpenWeb, "/x.txt"));
        QVERIFY(!manager().startDownloadItem(elsewhere));
        QVERIFY(!manager().allDownloadingItems().contains(local));
    }

    void followsItsOwnDownloadInThePopup()
    {
        // Another download runs beside it, and reports too.
        const NetSourceDownloadItemPtr other = start("/files/%E4%B9%A6.txt");
        const NetSourceDownloadItemPtr own = start("/gone/book.txt");
        auto *popup = NetSourceDownloadingView::netSourceDownloadingView();
        popup->bookTitle = own->fileName();
        // The popup follows this item alone: the success of the other one must not reach its text
        // or its button.
        popup->setItem(own);
        popup->updateContent();
        QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 2, 10000);
        QCOMPARE(other->state, NetSourceDownloadStateFinished);
        QCOMPARE(popup->progressText(), "book.txt 下载失败");
        QVERIFY(!popup->isAddEnabled());
        QVERIFY(!popup->isIndicatorShown());
        // It was not put on show, so this function deletes it itself.
        delete popup;
    }

    void popupKeepsAnArchiveThatCannotBeUnpacked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a member climbs out") << "climbing.zip";
        QTest::newRow("broken") << "broken.zip";
    }

    void popupKeepsAnArchiveThatCannotBeUnpacked()
    {
        QFETCH(QString, name);
        showWindow();
        // Taken before the download starts, so that both the archive and whatever is unpacked
        // count as added.
        const QSet<QString> before = filesOfHome();
        const NetSourceDownloadItemPtr item = start("/files/" + name);
        QVERIFY(item);
        auto *popup = NetSourceDownloadingView::netSourceDownloadingView();
        popup->bookTitle = item->fileName();
        popup->setItem(item);
        popup->updateContent();
        popup->setFixedWidth(AppWindow::shared().width());
        ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
            popup, 0, ViewUtilsDirectionBottom, MaskTap::Closes);
        QTRY_COMPARE_WITH_TIMEOUT(item->state, NetSourceDownloadStateFinished, 10000);

        // Tells whether the popup still exists, since a popup that closes may be deleted while the
        // event loop runs.
        const QPointer<NetSourceDownloadingView> shown(popup);
        Button *add = buttonOf(popup, "加入书架");
        QVERIFY(add && add->isEnabled());
        click(add);
        // The text says that the format is wrong. The popup must stay open with it, and the
        // archive must remain in the list and on disk.
        QVERIFY(waitUntil([&] { return shown && shown->progressText() == "格式错误"; }));
        settle();
        QVERIFY(shown && shown->isVisible());
        screenshot("popup-" + name);
        QVERIFY(manager().allDownloadedItems().contains(item));
        QVERIFY(QFile::exists(item->filePath()));
        QSet<QString> added = filesOfHome();
        // Unpacking may write below Documents, but a member that climbs out must not land anywhere
        // else in the home.
        for (const QString &path : added.subtract(before))
            QVERIFY2(path.startsWith(folder() + '/') || path.contains("/Documents/"),
                     qPrintable(path));
        // Without animation, so that no popup is still leaving when the next function begins.
        ViewUtils::hidePopupWithViewWithAnimation(popup, Animated::No);
        manager().removeDownloadItem(item);
    }

    void popupShowsALongNameOnTwoReadableLines()
    {
        showWindow();
        auto *popup = NetSourceDownloadingView::netSourceDownloadingView();
        // 10 characters times 30 make 300, far more than two lines can hold.
        popup->bookTitle = QString("一个很长很长的文件名").repeated(30);
        popup->updateContent();
        popup->setFixedWidth(AppWindow::shared().width());
        ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
            popup, 0, ViewUtilsDirectionBottom, MaskTap::Closes);
        settle();
        screenshot("popup-long-name");
        const QList<Label *> labels = widgetsOf<Label>(popup);
        QCOMPARE(labels.size(), 2);
        // widgetsOf() lists in the order of making: the name comes first, the progress last.
        Label *name = labels.first();
        const int lineHeight = QFontMetrics(name->font()).lineSpacing();
        // All that it draws fits its place, in two lines above the progress.
        QVERIFY(name->heightForWidth(name->width()) <= name->height());
        // At least two lines and less than three: with a line height of 20, from 40 to 59 pixels.
        QVERIFY(name->height() >= 2 * lineHeight && name->height() < 3 * lineHeight);
        QVERIFY(name->geometry().bottom() < labels.last()->geometry().top());
        ViewUtils::hidePopupWithViewWithAnimation(popup, Animated::No);
    }

    void failsAResumeThatCannotBegin()
    {
        // The link is a web address, but the Location header leads to a local file, so the
        // transfer cannot begin.
        auto item = NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(
            {{"Location", "file:///etc/hostname"}, {"Content-Type", "text/plain"}},
            m_server.url(Origin::OpenWeb, "/x.txt"));
        // Set by hand, so that the item looks like one that was halted earlier. The refused resume
        // must turn it into a failed one and not leave it paused.
        item->state = NetSourceDownloadStatePaused;
        QVERIFY(!manager().resumeDownloadItem(item));
        QCOMPARE(item->state, NetSourceDownloadStateFailed);
        manager().removeDownloadItem(item);
    }

    void resumesAfterAQuitWithARangeIntoTheSameBytes()
    {
        // The file stops for a while after three eighths of it.
        const NetSourceDownloadItemPtr item = start("/files/%E4%B8%89%E5%9B%BD.txt");
        QTRY_VERIFY(item->receivedDataLength > 0);
        // Noted before the stop, since the resumed request has to begin at exactly this byte.
        const qint64 partial = item->receivedDataLength;
        // Stands for a quit within the same process. The partial file must survive it, and
        // reopening the session must not start the download again by itself.
        manager().saveDownloadingsWhenTerminate();
        QCOMPARE(item->state, NetSourceDownloadStateInterrupted);
        QVERIFY(QFile::exists(item->tmpFilePath()));
        manager().reopenLastSession();
        QCOMPARE(item->state, NetSourceDownloadStateInterrupted);

        QVERIFY(manager().resumeDownloadItem(item));
        QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 1, 10000);
        QCOMPARE(item->state, NetSourceDownloadStateFinished);
        const QList<server::Request> requests = m_server.requests("/files/三国.txt");
        QVERIFY(!requests.isEmpty());
        // Ranges count from zero: after 300 bytes, numbered 0 to 299, the request asks for
        // "bytes=300-".
        QCOMPARE(requests.last().header("range"), "bytes=" + QByteArray::number(partial) + '-');
        // With If-Range a server sends the rest only if the file is unchanged, and otherwise the
        // whole, so parts of two versions are not joined.
        QVERIFY(!requests.last().header("if-range").isEmpty());

        // An uninterrupted download of the same file, to compare the joined bytes with. The plain
        // name is taken by then, so this one gets a number.
        const NetSourceDownloadItemPtr whole = start("/files/%E4%B8%89%E5%9B%BD.txt");
        QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 2, 10000);
        QCOMPARE(whole->fileName(), "三国1");
        QVERIFY(readFile(item->filePath()) == readFile(whole->filePath()));
    }

    void keepsTheListsOfEachAccountAcrossSwitchesAndRelaunches()
    {
        QVERIFY(signUp("reader_a"));
        // Slow enough to be still running when the account changes.
        const NetSourceDownloadItemPtr running = start("/slow/big.txt");
        QTRY_VERIFY(running->receivedDataLength > 0);
        const NetSourceDownloadItemPtr ownOfA = start("/files/%E4%B9%A6.txt");
        QTRY_COMPARE_WITH_TIMEOUT(ownOfA->state, NetSourceDownloadStateFinished, 10000);

        // 切换账号 to an account whose stored list has a download that ran when its process
        // ended. The leaving reader's download stops with their list.
        auto stale = std::make_shared<NetSourceDownloadItem>();
        stale->setIdentifier("1");
        // Stored before "reader_b" signs up, so that the switch finds this list already there.
        QLUserCacheManager::cacheDownloadingNetSourceDownloadItems({stale}, "reader_b");
        QVERIFY(signUp("reader_b"));
        QCOMPARE(running->state, NetSourceDownloadStatePaused);
        QCOMPARE(manager().allDownloadingItems().size(), 1);
        QCOMPARE(manager().allDownloadingItems().first()->state, NetSourceDownloadStateInterrupted);
        QVERIFY(manager().allDownloadedItems().isEmpty());

        const NetSourceDownloadItemPtr ownOfB = start("/files/%E4%B8%89%E5%9B%BD.txt");
        QTRY_COMPARE_WITH_TIMEOUT(ownOfB->state, NetSourceDownloadStateFinished, 10000);
        // The file that "reader_a" finished must not show up here.
        QCOMPARE(manager().allDownloadedItems(), QList{ownOfB});
        // Read from the store, because the manager now shows the lists of "reader_b".
        const auto storedForA =
            QLUserCacheManager::cachedFinishedNetSourceDownloadItems("reader_a");
        QVERIFY(storedForA);
        QVERIFY(std::ranges::none_of(*storedForA, [&](const NetSourceDownloadItemPtr &item) {
            return item->identifier() == ownOfB->identifier();
        }));

        // After a relaunch the reader who was signed in finds their own file in their list.
        QVERIFY(runInChildProcess("findsOnlyTheOwnFinishedDownload"));

        // Signs in to the account made above. The items are then compared by path and identifier,
        // since lists read back may hold other objects than those kept here.
        QVERIFY(signIn("reader_a"));
        QVERIFY(std::ranges::any_of(manager().allDownloadedItems(), [&](const auto &item) {
            return item->filePath() == ownOfA->filePath();
        }));
        QVERIFY(std::ranges::any_of(manager().allDownloadingItems(), [&](const auto &item) {
            return item->identifier() == running->identifier();
        }));
    }

    void findsOnlyTheOwnFinishedDownload()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        // Nobody signs in within this process: the account comes from the home that it shares with
        // its parent.
        QCOMPARE(UserManager2::cachedUser()->unId, "reader_b");
        const QList<NetSourceDownloadItemPtr> finished = manager().allDownloadedItems();
        QCOMPARE(finished.size(), 1);
        // Only the beginning is checked, since an earlier function has left files of that name and
        // this one may carry a number.
        QVERIFY(finished.first()->fileName().startsWith("三国"));
        QVERIFY(QFile::exists(finished.first()->filePath()));
        // The stale download that the parent process stored for this account.
        QCOMPARE(manager().allDownloadingItems().size(), 1);
    }

private:
    // Null if the probe does not answer in time or the manager refuses the item. The probe comes
    // first because the item is built from the answer's headers.
    NetSourceDownloadItemPtr start(const QString &path)
    {
        const QString link = m_server.url(Origin::OpenWeb, path);
        std::optional<ResumableDownload::Probe> probe;
        ResumableDownload::probe(QUrl(link), std::chrono::seconds(5), this,
                                 [&](const ResumableDownload::Probe &answer) { probe = answer; });
        if (!QTest::qWaitFor([&] { return probe.has_value(); }))
            return nullptr;
        const auto item = NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(
            probe->headers, link);
        return manager().startDownloadItem(item) ? item : nullptr;
    }

    /// Signs up through the account layer, as the login screen does.
    static bool signUp(const QString &name)
    {
        return finishSignIn([&name](UserManager2::SignInCompletion done) {
            UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
                name, "secret1", name + "@example.org", std::move(done));
        });
    }

    // Uses the password that signUp() sets, so the account must have been made there before.
    static bool signIn(const QString &name)
    {
        return finishSignIn([&name](UserManager2::SignInCompletion done) {
            UserManager2::signInByQLAccountWithPsdCompletionBlock(name, "secret1", std::move(done));
        });
    }

    // Makes a plain result of a sign-in that answers through a callback: `begin` starts it with
    // the completion it is given. False means either a refusal or no answer in time.
    static bool finishSignIn(const std::function<void(UserManager2::SignInCompletion)> &begin)
    {
        // Empty until the answer comes, which tells waiting apart from failure.
        std::optional<bool> succeeded;
        begin([&succeeded](bool isSuccess, const QString &) { succeeded = isSuccess; });
        return QTest::qWaitFor([&] { return succeeded.has_value(); }) && *succeeded;
    }

    TestServer m_server;
    // The items in the order in which they ended.
    QList<NetSourceDownloadItemPtr> m_finished;
};

QL_TEST(NetSourceDownloadManagerTest)
#include "NetSourceDownloadManagerTest.moc"
