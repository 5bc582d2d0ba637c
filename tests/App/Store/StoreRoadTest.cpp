#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "PageEngine/Pages/BookPageVC.h"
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
        Application app;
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
        QVERIFY(waitUntil([] { return !find<QLReaderTipVC>(); }));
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
};

QL_TEST(StoreRoadTest)
#include "StoreRoadTest.moc"
