/*
 * Walks through the bookshelf as a guest: empty, then filled with imported books and one group, in
 * manage mode, with a group open, and in list style with another colour. The books are written
 * straight into the user cache, so the shelf is told to reload before it shows them. Each step
 * closes the popup, menu or screen it opened before the next begins, and the grid and the list are
 * both pictured at a narrow and a wide window size.
 */
#include "App/Support/Application.h"
#include "Bookshelf/Bars/QLStyleSettingController.h"
#include "Bookshelf/Grid/QLBookShelfGroupCollectionViewController.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

QByteArray novel(const QString &title)
{
    QString text;
    // The first arg() fills %1, and the call with two strings then fills %2 and %3 in one pass, so
    // a percent sign in a title would not be taken for a placeholder.
    for (int chapter = 1; chapter <= 3; ++chapter)
        text += QStringLiteral("第%1章 %2\n%3\n")
                    .arg(chapter)
                    .arg(title, QString("春眠不觉晓。").repeated(30));
    return text.toUtf8();
}

// Returns void because QVERIFY leaves the enclosing function with a plain return when an import
// fails.
void fillShelf(Application &app)
{
    for (const char *title : {"江南春", "边城", "围城", "呼兰河传", "城南旧事"})
        QVERIFY(app.importBook(QString(title) + ".txt", novel(title)));
    // The group is created before any book names it. Three of the five books stay outside, so the
    // shelf shows single books and a group side by side.
    QLUserCacheManager::addNewGroup("散文");
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (book->bookName == "城南旧事" || book->bookName == "呼兰河传") {
            book->groupName = "散文";
            // Writes the changed book back, so that the cache holds the group name as well.
            QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        }
    }
}

} // namespace

class ShelfTourTest : public QObject
{
    Q_OBJECT

private slots:
    void shelfScreens()
    {
        // Start::Later leaves the launch to the test, which gives room to sign in and set the flag
        // below before launch() runs.
        Application app(Application::Start::Later, {.servesAds = true});
        app.signInAsGuest();
        // A new reader is offered books as soon as the token is renewed at launch; this tour
        // begins with the empty shelf.
        QLUserCacheManager::setRecommendBooksTapped();
        app.launch();
        app.skipLaunchScreen();
        resizeWindow({375, 667});
        QVERIFY(waitForText("世界那么大，先去书城挑本书看吧"));
        screenshot("shelf-empty");
        fillShelf(app);
        auto *shelf = find<BookShelfVC>();
        // fillShelf() changes the cache behind the open screen, so the reload is what brings the
        // new books and the group into view.
        shelf->reloadBookShelfContent();
        QVERIFY(waitForText("散文"));
        QVERIFY(waitForText("推荐"));
        QVERIFY(waitForText("弹窗广告"));
        screenshot("shelf-popup-ad");
        // The popup has to go before the shelf beneath it can be pictured and tapped.
        QVERIFY(clickText("关闭"));
        QVERIFY(waitForTextToGo("弹窗广告"));
        screenshot("shelf-grid");
        for (const int width : {320, 768}) {
            resizeWindow({width, 667});
            settle();
            screenshot(QStringLiteral("shelf-grid-%1").arg(width));
        }
        // The loop ends at a width of 768; the steps that follow are meant for the 375 by 667
        // window.
        resizeWindow({375, 667});

        QVERIFY(clickText("菜单"));
        QVERIFY(waitForText("风格设置"));
        screenshot("shelf-menu");
        QVERIFY(clickText("管理图书"));
        QVERIFY(waitForText("批量管理"));
        // Marks a book first, so that 移动 has something to move. The move itself is not carried
        // out: the list of groups is left with Escape.
        QVERIFY(clickText("边城"));
        screenshot("shelf-manage");
        QVERIFY(clickText("移动"));
        QVERIFY(waitFor<QLBookShelfGroupCollectionViewController>());
        screenshot("shelf-group-list");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<QLBookShelfGroupCollectionViewController>(); }));
        // Leaving the shelf ended manage mode.
        QVERIFY(waitForText("书架"));

        QVERIFY(clickText("散文"));
        QVERIFY(waitForText("分组名称"));
        screenshot("shelf-group-open");
        QVERIFY(clickText("返回"));
        QVERIFY(waitUntil([] { return !findText("分组名称"); }));

        QVERIFY(clickText("菜单"));
        QVERIFY(clickText("风格设置"));
        QVERIFY(waitFor<QLStyleSettingController>());
        screenshot("shelf-style");
        // Both choices are made in the same open screen. The pictures after it is closed show the
        // list layout and the new colour together.
        QVERIFY(clickText("列表模式"));
        QVERIFY(clickText("静谧蓝"));
        screenshot("shelf-style-blue");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<QLStyleSettingController>(); }));
        screenshot("shelf-list");

        for (const int width : {320, 768}) {
            resizeWindow({width, 667});
            settle();
            screenshot(QStringLiteral("shelf-list-%1").arg(width));
        }
    }
};

QL_TEST(ShelfTourTest)
#include "ShelfTourTest.moc"
