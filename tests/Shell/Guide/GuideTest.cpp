/*
 * Checks when the guide to new features is due, how it turns its pages and removes itself, and
 * that the side menu rebuilds its rows without piling them up.
 */
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Switch.h"
#include "Shell/Guide/LeftSideVC.h"
#include "Shell/Guide/NewFeaturesView.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QCoreApplication>

using namespace ql;
using namespace ql::test;

class GuideTest : public QObject
{
    Q_OBJECT

private slots:
    void theGuideIsDueOncePerBuild()
    {
        QCoreApplication::setApplicationVersion("2.0.0");
        // The call also records that the guide was shown for this version, so asking again gives
        // false until the version changes.
        QVERIFY(NewFeaturesView::isShowHelpeView());
        QVERIFY(!NewFeaturesView::isShowHelpeView());
        QCoreApplication::setApplicationVersion("2.0.1");
        QVERIFY(NewFeaturesView::isShowHelpeView());
    }

    void theFifthPageTakesTheGuideAway()
    {
        showWindow();
        QWidget &window = AppWindow::shared();
        QPointer guide = new NewFeaturesView(&window);
        guide->showView();
        QVERIFY(!NewFeaturesView::isTheTopestView(&window));
        const int width = guide->width();
        // The page is the nearest one: 0.49 of a width still counts as page 0, and 0.5 is already
        // page 1.
        guide->setOffset(width * 0.49);
        QCOMPARE(guide->currentPage(), 0);
        guide->setOffset(width * 0.5);
        QCOMPARE(guide->currentPage(), 1);
        guide->setOffset(width * 3);
        click(guide, {width / 2, guide->height() / 2});
        // The click only starts the departure. The QPointer turns null once the guide is deleted.
        QVERIFY(waitUntil([&] { return guide.isNull(); }));
        QVERIFY(NewFeaturesView::isTheTopestView(&window));
    }

    void onlyTheFirstRowCarriesASwitch()
    {
        auto *menu = new LeftSideVC;
        showScreen(menu);
        menu->reloadData();
        // The second reload must replace the cells: adding to them would give six.
        menu->reloadData();
        QCOMPARE(menu->cells().size(), 3);
        QCOMPARE(widgetsOf<Switch>(menu).size(), 3);
        QStringList titles;
        for (LeftSideCell *cell : menu->cells()) {
            titles.append(cell->titleLable()->text());
            // Every cell has a switch, three in all, but only the first cell's is visible.
            QCOMPARE(cell->remindSwich()->isVisible(), cell == menu->cells().first());
        }
        QCOMPARE(titles, QStringList({"追跟提醒", "我要反馈", "关于墨屿"}));
    }
};

QL_TEST(GuideTest)
#include "GuideTest.moc"
