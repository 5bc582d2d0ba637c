/*
 * Shows the about and contact screens in a window and checks what a reader sees and where taps
 * lead. Taps on the about screen should end in a destination recorded by FakeAppDelegate, so a
 * test creates the delegate before the screen and reads its list after the clicks. The setting
 * "IsMaltrey" is shared by the whole run and is reset between tests.
 */
#include "Account/About/AboutQuillaneVC.h"
#include "Account/About/ContactUSVC.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Device/COAppTool.h"
#include "Support/FakeNavigation.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QLabel>

using namespace ql;
using namespace ql::test;

namespace {

// Finds the logo as the first visible label with a picture. A tap hides the logo, so a test must
// take this pointer before clicking it.
QLabel *logoOf(Screen *screen)
{
    for (QLabel *label : screen->view()->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull() && label->isVisible())
            return label;
    }
    return nullptr;
}

// Sends real mouse clicks through the window, about 60 ms apart, which is close enough to count as
// one quick series.
void tapTimes(QWidget *widget, QPoint position, int times)
{
    for (int tap = 0; tap < times; ++tap) {
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), position));
        QTest::qWait(60);
    }
}

} // namespace

class AboutScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, so the 1 set for the developer button does not
    // reach the next test.
    void cleanup() { Config::setForThisRun("IsMaltrey", {}); }

    void showsTheVersionAndHidesTheDeveloperButton()
    {
        showScreen(new AboutQuillaneVC);
        QVERIFY(waitForText("版本:" + COAppTool::appVersionName()));
        QVERIFY(!findText("开发测试"));
    }

    void theDeveloperButtonOpensTheTestsWhenTheSettingShowsIt()
    {
        FakeAppDelegate delegate;
        Config::setForThisRun("IsMaltrey", 1);
        showScreen(new AboutQuillaneVC);
        QVERIFY(clickText("开发测试"));
        QCOMPARE(delegate.destinations, QList<Destination>{Destination::DeveloperTests});
    }

    void threeQuickTapsOpenTheSwitches()
    {
        FakeAppDelegate delegate;
        auto *screen = new AboutQuillaneVC;
        showScreen(screen);
        const QPoint blank(20, screen->view()->height() - 120);
        tapTimes(screen->view(), blank, 2);
        // The pause must break the series: two taps, 700 ms and one tap make three taps but open
        // nothing. That last tap starts a new series, which the two taps below complete.
        QTest::qWait(700);
        tapTimes(screen->view(), blank, 1);
        QVERIFY(delegate.destinations.isEmpty());
        tapTimes(screen->view(), blank, 2);
        QCOMPARE(delegate.destinations, QList<Destination>{Destination::DeveloperSettings});
    }

    void aTappedLogoFloatsAndMovesAtEachTap()
    {
        auto *screen = new AboutQuillaneVC;
        showScreen(screen);
        QLabel *logo = logoOf(screen);
        QVERIFY(logo);
        const QRect place = logo->geometry();
        click(logo);
        QVERIFY(waitUntil([&] { return screen->animationImageView() != nullptr; }));
        QVERIFY(!logo->isVisible());
        // Hiding the logo must not make the layout close the gap.
        QCOMPARE(logo->geometry(), place);
        QWidget *icon = screen->animationImageView();
        for (int tap = 0; tap < 4; ++tap) {
            settle();
            // The position is checked before the click, so the rounds cover the place after the
            // logo's tap and after the first three taps on the icon.
            QVERIFY(screen->view()->rect().contains(icon->geometry()));
            QVERIFY(icon->geometry().center().y() >= 64);
            click(icon);
        }
    }

    void theContactScreenListsSevenWays()
    {
        auto *screen = new ContactUSVC;
        showScreen(screen);
        QCOMPARE(screen->rows().size(), 7);
        QVERIFY(screen->rows().first().startsWith("客服QQ: "));
        QCOMPARE(screen->rows()[3], "微信公众号: 墨屿阅读");
    }
};

QL_TEST(AboutScreensTest)
#include "AboutScreensTest.moc"
