/*
 * Follows two paths through the store to a chapter's text. One goes from the store tab to a book's
 * page, into the reader and back, and puts the book on the shelf; the other starts at the book's
 * page, finds too few coins for a paid chapter, tops up and buys it. Text on web pages is reached
 * through the PageText helpers, text on widgets through findText.
 */
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

namespace {

/// The page of the reader that shows text of the chapter.
bool showsChapterText(const QString &text)
{
    // The cast gives null for other kinds of widget, so it is tested first. Hidden pages and pages
    // without content do not count, even if their text matches.
    return findWidget([&text](QWidget *widget) {
               const auto *page = dynamic_cast<BookPageVC *>(widget);
               return page && page->isVisible() && page->pageType == BookPageType::Content
                      && page->contentStr.string().contains(text);
           })
           != nullptr;
}

} // namespace

/// The road of a new reader through the store: a book's page, reading it, the shelf.
class StoreRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void readBookFromStoreAndAddItToShelf()
    {
        // A new guest would find the book among the shelf's recommendations.
        Application app(Application::Start::Later);
        app.signInAsGuest();
        // Has to come before launch(). A book already on the shelf would let the last check pass
        // without the tap that adds it.
        QLUserCacheManager::setRecommendBooksTapped();
        app.launch();
        app.skipLaunchScreen();
        ToastLog toasts;
        app.tabBar()->switchToIndex(Tab::Store);
        QVERIFY(waitForPageText("编辑精选"));
        screenshot("store-home");

        QVERIFY(clickPageText("灯塔来信"));
        QVERIFY(waitForPageText("在线阅读"));
        screenshot("store-book-detail");

        QVERIFY(clickPageText("在线阅读"));
        QVERIFY(waitFor<BookReaderVC>());
        QVERIFY(waitUntil([] { return showsChapterText("去墨屿的船"); }));
        screenshot("store-reading");
        if (auto *tip = find<QLReaderTipVC>())
            click(tip);
        // Holds at once if no tip came up, so both cases go on from here.
        QVERIFY(waitUntil([] { return !find<QLReaderTipVC>(); }));
        // Escape asks before leaving. The answer 取消 closes the reader without adding the book,
        // which is why its page still offers 加入书架.
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return findText("取消"); }));
        click(findText("取消"));
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));

        QVERIFY(waitForPageText("加入书架"));
        QVERIFY(clickPageText("加入书架"));
        QVERIFY(toasts.waitFor("已加入书架"));
        QVERIFY(
            QLUserCacheManager::cachedBookWithBookId(QString::number(TestServer::serialBookId)));
    }

    void buyPaidChapterAfterTopUp()
    {
        Application app;
        ToastLog toasts;
        app.delegate.openBookDetail(QString::number(TestServer::serialBookId));
        QVERIFY(waitForPageText("第四章 四十一封信"));
        QVERIFY(clickPageText("第四章 四十一封信"));
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QVERIFY(waitUntil([] { return findText("余额不足，去充值"); }));
        screenshot("store-confirm-payment");

        click(findText("余额不足，去充值"));
        QVERIFY(waitForPageText("600书币"));
        screenshot("store-top-up");
        QVERIFY(clickPageText("600书币"));
        QVERIFY(waitUntil([] { return findText("确认购买"); }));
        screenshot("store-purchase-confirmation");
        // This 确认购买 pays for the coins; the one after Escape pays for the chapter.
        click(findText("确认购买"));
        QVERIFY(toasts.waitFor("购买成功"));

        // Back on the payment screen, the button has changed from 余额不足，去充值 to 确认购买, which shows
        // that the new balance has reached it.
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return findText("确认购买"); }));
        click(findText("确认购买"));
        QVERIFY(waitUntil([] { return showsChapterText("他没有看见那条船"); }));
    }
};

QL_TEST(StoreRoadTest)
#include "StoreRoadTest.moc"
