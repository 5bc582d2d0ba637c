#include "App/Support/Application.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Header/QLBookShelfTopVC.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Ui/NavigationBar.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QTest>

using namespace ql;
using namespace ql::test;

namespace {

constexpr int foldSlackMs = 800;

QLBookShelfTopVC *header()
{
    auto *shelf = find<BookShelfVC>();
    return shelf ? shelf->bookShelfTopVC() : nullptr;
}

BookShelfCollectionViewCell *coverOf(const QString &bookName)
{
    return dynamic_cast<BookShelfCollectionViewCell *>(findWidget([&](QWidget *widget) {
        auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(widget);
        return cell && cell->book() && cell->book()->bookName == bookName;
    }));
}

/// Somewhere in the window that is neither the header nor the covers.
void movePointerOffTheShelf()
{
    QWidget *bar = find<BookShelfVC>()->navigationBar();
    moveTo(bar, {bar->width() / 4, bar->height() / 2});
}

} // namespace

class ShelfHeaderTest : public QObject
{
    Q_OBJECT

private slots:
    /// The header folds on its own after a while, which moves the covers up. A pointer resting
    /// over them keeps them where they are until it leaves the shelf.
    void foldsOnlyOnceThePointerHasLeftTheShelf()
    {
        Application app(Application::Start::Later);
        app.signInAsGuest();
        QLUserCacheManager::setRecommendBooksTapped();
        app.launch();
        app.skipLaunchScreen();
        QVERIFY(app.importBook("边城.txt", QString("第1章 渡口\n茶峒的溪水清澈。\n").toUtf8()));
        QVERIFY(waitUntil([] { return coverOf("边城") && header() && header()->isUnfolded(); }));
        settle();

        BookShelfCollectionViewCell *cover = coverOf("边城");
        moveTo(cover, cover->rect().center());
        const QPoint place = cover->mapToGlobal(QPoint());
        QTest::qWait(QLBookShelfTopVC::foldMs + foldSlackMs);
        QVERIFY(header()->isUnfolded());
        QCOMPARE(cover->mapToGlobal(QPoint()), place);

        movePointerOffTheShelf();
        QVERIFY(waitUntil([] { return !header()->isUnfolded(); }));
        settle();
        QVERIFY(coverOf("边城")->mapToGlobal(QPoint()).y() < place.y());

        // Unfolded again with the pointer elsewhere, it folds on time as before.
        QWidget *strip = header()->view();
        click(strip, {strip->width() / 2, QLBookShelfTopVC::stripHeight / 2});
        QVERIFY(header()->isUnfolded());
        movePointerOffTheShelf();
        QTest::qWait(QLBookShelfTopVC::foldMs + foldSlackMs);
        QVERIFY(!header()->isUnfolded());
    }
};

QL_TEST(ShelfHeaderTest)
#include "ShelfHeaderTest.moc"
