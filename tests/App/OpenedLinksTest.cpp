#include "App/Support/Application.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Platform/Core/Home.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "WebStore/Search/SearchVC.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>

using namespace ql;
using namespace ql::test;

namespace {

const char *const notTaken = "暂不支持打开该链接";

} // namespace

/// What a start with files or links on the command line leads to.
class OpenedLinksTest : public QObject
{
    Q_OBJECT

private slots:
    void takesBookFilesAndItsOwnLinksAndSaysSoOtherwise()
    {
        Application app;
        ToastLog toasts;

        const QString file = writeFile(scratchPath("given/远行.txt"), "第一章 出门\n远行。");
        app.delegate.applicationWasStartedAgain({.urls = {QUrl::fromLocalFile(file)}});
        QVERIFY(waitUntil([] {
            return std::ranges::any_of(
                QLUserCacheManager::allCachedBooks(),
                [](const BookPtr &book) { return book->bookName == "远行"; });
        }));
        // The copy's folder goes once the import has moved the file out of it.
        QVERIFY(waitUntil([] {
            return QDir(Home::documents() + "/Inbox")
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                .isEmpty();
        }));

        app.delegate.applicationWasStartedAgain(
            {.urls = {QUrl("quillane://link/QuillaneBookSearch")}});
        QVERIFY(waitUntil([] { return find<SearchVC>() != nullptr; }));
        QVERIFY2(toasts.texts.filter(notTaken).isEmpty(), qPrintable(toasts.texts.join(" ")));

        for (const char *link : {"https://example.org/book.txt", "quillane://nowhere"}) {
            toasts.texts.clear();
            app.delegate.applicationWasStartedAgain({.urls = {QUrl(link)}});
            QVERIFY2(toasts.waitFor(notTaken), link);
        }
    }

    void aDroppedFileIsCopiedOntoTheShelf()
    {
        Application app;
        const QString file = writeFile(scratchPath("dropped/拖进来.txt"), "第一章 落下\n拖进来。");
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file)});
        const QPoint middle = AppWindow::shared().rect().center();

        QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(&AppWindow::shared(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(&AppWindow::shared(), &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);

        QVERIFY(waitUntil([] {
            return std::ranges::any_of(
                QLUserCacheManager::allCachedBooks(),
                [](const BookPtr &book) { return book->bookName == "拖进来"; });
        }));
        QVERIFY(QFile::exists(file));
    }

    void eachShortcutOpensItsScreenOnce()
    {
        Application app;
        QVERIFY(app.importBook("近读.txt", "第一章 开头\n近读。"));
        NavigationController *stack = app.delegate.rootNav();
        QVERIFY(stack);

        const auto opensOnce = [&](const QString &shortcut, auto isOpened) {
            for (int time = 0; time < 2; ++time)
                app.delegate.applicationWasStartedAgain({.shortcutType = shortcut});
            return waitUntil(isOpened) && waitUntil([&] { return stack->screens().size() == 2; });
        };
        QVERIFY(opensOnce("booksearch", [] { return find<SearchVC>() != nullptr; }));
        stack->popToRoot(Animated::No);
        QVERIFY(opensOnce("wifitransmit", [] { return find<WifiTransmissionVC>() != nullptr; }));
        stack->popToRoot(Animated::No);
        app.delegate.applicationWasStartedAgain({.shortcutType = "recentread"});
        QVERIFY(waitFor<BookReaderVC>());
    }
};

QL_TEST(OpenedLinksTest)
#include "OpenedLinksTest.moc"
