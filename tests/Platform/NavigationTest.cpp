/*
 * Checks how screens are stacked, covered and dropped, and where keys, focus and gestures end up.
 * Most tests show a first screen, act through the stack or through simulated input, call settle,
 * and then compare. The order of events comes from Recorder screens, which write into the test's
 * shared m_steps; takeSteps reads and empties that list.
 */
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Overlay.h"
#include "Platform/Ui/Scroller.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace ql;
using namespace ql::test;

namespace {

// Writes each stage of its life into a list that it only refers to, so the list has to outlive the
// screen. Only the one named "wide" lets the window turn.
class Recorder : public Screen
{
public:
    Recorder(const QString &name, QStringList &steps)
        : m_name(name)
        , m_steps(steps)
    {
        setTitle(name);
    }

    bool shouldAutorotate() const override { return m_name == "wide"; }

private:
    void viewDidLoad() override { m_steps.append(m_name + " load"); }
    void viewDidAppear() override { m_steps.append(m_name + " appeared"); }
    void viewDidDisappear() override
    {
        // Disappearing has two causes: the screen is going for good, or another one has come over
        // it.
        m_steps.append(m_name + (isLeaving() ? " left" : " covered"));
    }

    QString m_name;
    QStringList &m_steps;
};

/// Counts the times that it gets the focus as if the reader had pressed Tab, into a count that
/// outlives it.
class TabTaker : public QWidget
{
public:
    TabTaker(QWidget *parent, int &tabs)
        : QWidget(parent)
        , m_tabs(tabs)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

private:
    void focusInEvent(QFocusEvent *event) override
    {
        // Focus given by a click or by setFocus has another reason and is not counted.
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            ++m_tabs;
    }

    int &m_tabs;
};

} // namespace

class NavigationTest : public QObject
{
    Q_OBJECT

    QStringList m_steps;

    QString takeSteps()
    {
        settle();
        // Empties the list while reading it, so each comparison sees only the steps since the last
        // one.
        return std::exchange(m_steps, {}).join(", ");
    }

private slots:
    void screensComeAndGoInOrder()
    {
        NavigationController *stack = showScreen(new Recorder("a", m_steps));
        QCOMPARE(takeSteps(), "a load, a appeared");

        auto b = std::make_unique<Recorder>("b", m_steps);
        // Becomes null when the screen is deleted, which is how the end of this test sees that the
        // stack let it go.
        const QPointer<Screen> second = b.get();
        stack->push(std::move(b));
        stack->push(std::make_unique<Recorder>("c", m_steps));
        QCOMPARE(takeSteps(), "b load, a covered, b appeared, c load, b covered, c appeared");

        // Presented from b, which is itself covered. The modal still goes over c, the screen on
        // top.
        second->present(std::make_unique<Recorder>("modal", m_steps));
        QCOMPARE(takeSteps(), "modal load, c covered, modal appeared");
        key(Qt::Key_Escape);
        QCOMPARE(takeSteps(), "modal left, c appeared");

        // The click removes c and the first Escape b. The second Escape finds only the bottom
        // screen, which stays and adds no step.
        QVERIFY(clickText("返回"));
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        QCOMPARE(takeSteps(), "c left, b appeared, b left, a appeared");
        QVERIFY(!second);
    }

    /// A screen with no stack to go on is dropped at once, never loaded; one with a stack shows.
    void aScreenWithNowhereToGoIsDropped()
    {
        NavigationController *stack = showScreen(new Recorder("a", m_steps));
        takeSteps();

        auto orphan = std::make_unique<Recorder>("orphan", m_steps);
        const QPointer<Screen> dropped = orphan.get();
        // The refused screen has to be deleted at once. That it was never loaded shows below,
        // where its name is absent from the steps.
        QVERIFY(!pushOnto(nullptr, std::move(orphan)));
        QVERIFY(!dropped);

        QVERIFY(pushOnto(stack, std::make_unique<Recorder>("b", m_steps)));
        QCOMPARE(takeSteps(), "b load, a covered, b appeared");
        QCOMPARE(stack->screens().size(), 2);
    }

    void aModalOverlayKeepsKeysAndClicksFromTheScreen()
    {
        NavigationController *stack = showScreen(new Screen);
        // A second screen is needed, or Escape and the back button would have nothing to remove
        // and the test would prove nothing.
        stack->push(std::make_unique<Screen>());
        // Held to the end of the test, as the overlay blocks input only while it lives. The click
        // still counts as made, but the stack keeps both screens.
        const auto overlay = std::make_unique<Overlay>(Overlay::Level::Alert);
        key(Qt::Key_Escape);
        QVERIFY(clickText("返回"));
        QCOMPARE(stack->screens().size(), 2);
    }

    /// A web page that is given the focus by tab rings its first link.
    void aScreenThatGoesPassesNoTabFocusOn()
    {
        auto *first = new Screen;
        auto *field = new QLineEdit(first->view());
        NavigationController *stack = showScreen(first);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        int tabs = 0;
        auto second = std::make_unique<Screen>();
        auto *taker = new TabTaker(second->view(), tabs);
        // When a focused widget is hidden, Qt moves the focus on as if Tab had been pressed.
        // Covering the field must not do that to the new screen.
        stack->push(std::move(second));
        settle();
        QCOMPARE(tabs, 0);

        auto third = std::make_unique<Screen>();
        new TabTaker(third->view(), tabs);
        taker->setFocus();
        stack->push(std::move(third));
        settle();
        // The same on the way back. The third screen and its taker are deleted here, which is why
        // the count lives outside them.
        stack->pop();
        settle();
        QCOMPARE(tabs, 0);
    }

    void theWindowTurnsBackUnderAPortraitScreen()
    {
        NavigationController *stack = showScreen(new Screen);
        stack->push(std::make_unique<Recorder>("wide", m_steps));
        // The screen on top allows turning, so it gets the wide size. Removing it has to bring
        // back the upright size without another call.
        AppWindow::shared().setOrientation(AppWindow::Orientation::Landscape);
        QTRY_COMPARE(stack->topScreen()->size(), QSize(667, 375));
        stack->pop();
        QTRY_COMPARE(stack->topScreen()->size(), QSize(375, 667));
    }

    void onePressIsOneGesture()
    {
        auto *screen = new Screen;
        auto *area = new QScrollArea(screen->view());
        auto *content = new QWidget;
        auto *button = new Button("按钮", content);
        // The button spans 200 to 300 from the top, so the drag below, which starts at 280, begins
        // on it.
        button->setGeometry(0, 200, 300, 100);
        content->resize(300, 5000);
        area->setWidget(content);
        area->resize(300, 600);
        new Scroller(area);

        QStringList seen;
        button->onClick([&] { seen.append("click"); });
        new TapGesture(content, [&](QPointF) { seen.append("tap"); });
        new LongPressGesture(content, [&](QPointF) { seen.append("hold"); });
        new PinchGesture(content,
                         [&](double factor, QPointF) { seen.append(factor > 1 ? "in" : "out"); });
        showScreen(screen);

        click(button);
        click(content, {10, 10});
        longPress(content, {10, 10});
        release();
        wheel(area, -1, Qt::ControlModifier);
        drag(area, {100, 280}, {100, 200});
        settle();
        // Each press gives one entry: the button's click is no tap as well, the long press no tap
        // on release, and the drag neither click nor tap.
        QCOMPARE(seen.join(' '), "click tap hold in");
        QVERIFY(!button->isDown());
        // The drag moved 280 - 200 = 80. The wheel turned with Control only zoomed, or the value
        // would be different.
        QCOMPARE(area->verticalScrollBar()->value(), 80);

        wheel(area, 1);
        settle();
        // One wheel step adds 96 to the 80.
        QCOMPARE(area->verticalScrollBar()->value(), 176);
        flick(area, {100, 500}, {100, 400});
        settle();
        // The finger itself travels 100, which would end at 276. Passing 400 takes the momentum
        // after the release.
        QVERIFY(area->verticalScrollBar()->value() > 400);
    }
};

QL_TEST(NavigationTest)
#include "NavigationTest.moc"
