/*
 * Runs two partner flows through the real screens against the application's local server: buying a
 * WoRead chapter on web pages, and filling in covers for the HeRead test books. Each test builds
 * its own Application, drives it by taps on visible text, and polls for the outcome, since pages
 * and answers arrive asynchronously. The carrier setting outlives a single test, so it is cleared
 * after each one.
 */
#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Partners/HeRead/HeReadMenus.h"
#include "Partners/HeRead/HeReadTestVC.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QDir>
#include <algorithm>

using namespace ql;
using namespace ql::test;

class PartnerPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after a failed test too, so an early return from QVERIFY can't leave the carrier set
    // for the next test.
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    /// The service's own pages bind the phone and order the chapter; then the chapter reads.
    void bindsAndBuysThroughTheWoReadPages()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        ToastLog toasts;
        // The index counts from zero, so 3 opens the fourth chapter, whose opening is looked up
        // below as number 4.
        open(app, partnerBook(2001, BookSourceType::WoRead), 3);
        QVERIFY(waitForPageText("确认绑定"));
        settle();
        QVERIFY(clickPageText("确认绑定"));
        QVERIFY(waitForPageText("确认订购"));
        settle();
        QVERIFY(clickPageText("确认订购"));
        // The web screen has to close by itself once the order is through; only then is the
        // reader's own page checked.
        QVERIFY(waitUntil([] { return !find<WebVCForThirdStackRoom>(); }));
        const QString opening = openingOf(server::woReadBook("W100001"), 4);
        QVERIFY2(waitUntil([&] { return showsPage(BookPageType::Content, opening); }),
                 qPrintable(opening));
        QVERIFY(toasts.texts.isEmpty());
    }

    /// The developer screen's test books take the covers that the site names in their details,
    /// also when these come while the shelf is already showing the books.
    void theTestBooksShowTheSitesCovers()
    {
        Application app;
        const QString details = "/r/p/viewdata.jsp";
        // Held before the screen opens, so that no details can arrive until the shelf has been
        // seen with default covers.
        app.server.holdAnswers(details);
        QLGetAppDelegate().open(Destination::HeReadTest);
        QVERIFY(waitFor<HeReadTestVC>());
        settle();
        QVERIFY(clickText("添加图书"));
        // One request for each of the two books; both must be waiting on the server before the
        // shelf is shown.
        QVERIFY(waitUntil([&] { return app.server.requests(details).size() == 2; }));
        find<HeReadTestVC>()->navigationController()->popToRoot(Animated::No);
        // Looks the cell up afresh on each poll and gives null while no cell shows a book of that
        // name, so callers check it before use.
        const auto coverOf = [](const QString &name) {
            return dynamic_cast<BookShelfCollectionViewCell *>(findWidget([&](QWidget *widget) {
                auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(widget);
                return cell && cell->book() && cell->book()->bookName == name;
            }));
        };
        const QStringList names{"和阅读按章购买", "和阅读整本购买"};
        QVERIFY(waitUntil([&] {
            return std::ranges::all_of(names, [&](const QString &name) {
                const BookShelfCollectionViewCell *cell = coverOf(name);
                return cell && cell->showsDefaultCover();
            });
        }));
        settle();

        app.server.releaseAnswers(details);
        QVERIFY(waitUntil([&] {
            return std::ranges::all_of(names, [&](const QString &name) {
                const BookShelfCollectionViewCell *cell = coverOf(name);
                return cell && !cell->showsDefaultCover();
            });
        }));
        // The cover's address must begin with the configured HeRead host, which a cell that merely
        // stopped showing the default would not prove.
        QVERIFY(QLUserCacheManager::cachedBookWithBookId("88000001")
                    ->coverImageUrl.startsWith(
                        Config::serviceHost("heReadHost", Config::LocalService::HeRead)));
        screenshot("shelf-partner-test-books");
    }
};

QL_TEST(PartnerPagesTest)
#include "PartnerPagesTest.moc"
