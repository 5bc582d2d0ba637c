#include "App/Support/Application.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "WebStore/Search/SearchVC.h"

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
};

QL_TEST(OpenedLinksTest)
#include "OpenedLinksTest.moc"
