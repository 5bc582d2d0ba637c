/*
 * Turns a test's actions into native mouse, wheel and key events on the one application window,
 * and finds widgets by what they show. Presses, moves and releases go through sendMouse(), which
 * keeps the pointer's place, buttons and clock in one shared record, so a move or release carries
 * on from where the last event left off. A press therefore comes before moveTo() and release().
 * Lookups walk the visible widget tree from the front, and waits run the event loop until their
 * condition holds or the time is up.
 */
#include "Support/Ui.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

namespace ql::test {

namespace {

constexpr int dragSteps = 8;
constexpr int frameMs = 12;
// Put before a release, this lets a drag come to rest; put before a press, it exceeds the usual
// double-click interval, so two clicks stay two clicks.
constexpr int restMs = 600;

/// Events carry made-up times, so that a drag's speed does not depend on the machine's.
struct Pointer
{
    // In the window's coordinates, whichever widget was acted on.
    QPoint position;
    quint64 timestamp = 0;
    Qt::MouseButtons buttons;
} pointer;

// Null until the window has been made native, as showing it does, so showWindow() or showScreen()
// comes before any input.
QWindow *nativeWindow()
{
    return AppWindow::shared().windowHandle();
}

QPoint inWindow(const QWidget *widget, QPoint position)
{
    // A failed lookup ends the whole test program here, with a message, instead of crashing
    // further on.
    if (!widget)
        qFatal("The widget to act on was not found");
    return widget->mapTo(widget->window(), position);
}

void sendMouse(QEvent::Type type, QPoint position, int afterMs)
{
    // A move changes no button, so it names none; pointer.buttons still tells which one is held,
    // and that makes it a drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    if (type != QEvent::MouseMove)
        pointer.buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    pointer.position = position;
    pointer.timestamp += afterMs;
    qt_handleMouseEvent(nativeWindow(), position, nativeWindow()->mapToGlobal(position),
                        pointer.buttons, button, type, {}, int(pointer.timestamp));
    // Lets the window act on this event, and on what it posted, before the next one is sent.
    QCoreApplication::processEvents();
}

bool showsText(QWidget *widget, const QString &text)
{
    if (widget->accessibleName() == text)
        return true;
    if (const auto *label = qobject_cast<QLabel *>(widget))
        return label->text() == text;
    if (const auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text() == text;
    const auto *field = qobject_cast<QLineEdit *>(widget);
    return field && (field->text() == text || field->placeholderText() == text);
}

// Depth first from the last child, since Qt draws later siblings over earlier ones. A hidden
// widget rules out all below it, and a parent that matches wins over its children.
QWidget *findBelow(QWidget *parent, const std::function<bool(QWidget *)> &matches)
{
    const QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->isVisible())
            continue;
        if (matches(*child))
            return *child;
        if (QWidget *found = findBelow(*child, matches))
            return found;
    }
    return nullptr;
}

// Goes outwards through all ancestors, so that nested scroll areas each bring the widget into
// view.
void scrollIntoView(QWidget *widget)
{
    for (QWidget *around = widget; around; around = around->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(around))
            area->ensureWidgetVisible(widget, 0, 0);
    }
}

} // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void settle()
{
    // processEvents() alone can leave objects given to deleteLater() alive, so their deletion is
    // forced before looking for animations. When time runs out the test goes on with a warning.
    const auto isStill = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !Animator::isAnyRunning();
    };
    if (!waitUntil(isStill))
        qWarning("An animation does not end");
}

void showWindow()
{
    AppWindow &window = AppWindow::shared();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, patienceMs))
        qWarning("The window did not become active");
}

void resizeWindow(QSize size)
{
    AppWindow::shared().resize(size);
    settle();
}

NavigationController *showScreen(Screen *screen)
{
    auto owned = std::make_unique<NavigationController>(std::unique_ptr<Screen>(screen));
    NavigationController *stack = owned.get();
    showWindow();
    AppWindow::shared().setRootScreen(std::move(owned));
    settle();
    return stack;
}

QWidget *findWidget(const std::function<bool(QWidget *)> &matches)
{
    return findBelow(&AppWindow::shared(), matches);
}

// Hidden buttons count too, unlike in visibleButton().
Button *buttonOf(QWidget *parent, const QString &title)
{
    for (Button *button : widgetsOf<Button>(parent)) {
        if (button->text() == title || button->accessibleName() == title)
            return button;
    }
    return nullptr;
}

Button *visibleButton(const QString &title)
{
    return static_cast<Button *>(findWidget([&title](QWidget *widget) {
        auto *button = dynamic_cast<Button *>(widget);
        return button && button->isVisible() && button->text() == title;
    }));
}

QWidget *findText(const QString &text)
{
    return findWidget([&](QWidget *widget) { return showsText(widget, text); });
}

bool waitForText(const QString &text)
{
    return waitUntil([&] { return findText(text) != nullptr; });
}

bool waitForTextToGo(const QString &text)
{
    return waitUntil([&] { return findText(text) == nullptr; });
}

bool clickText(const QString &text)
{
    if (!waitForText(text))
        return false;
    settle();
    // Looked up again, because the widget that waitForText() saw may have gone while the
    // animations ended.
    QWidget *widget = findText(text);
    if (widget)
        click(widget);
    return widget != nullptr;
}

void click(QWidget *widget)
{
    settle();
    scrollIntoView(widget);
    // A null widget is passed on, so that inWindow() reports it.
    click(widget, widget ? widget->rect().center() : QPoint());
}

void click(QWidget *widget, QPoint position)
{
    press(widget, position);
    release();
}

void press(QWidget *widget, QPoint position)
{
    settle();
    sendMouse(QEvent::MouseButtonPress, inWindow(widget, position), restMs);
}

void pressNow(QWidget *widget, QPoint position)
{
    sendMouse(QEvent::MouseButtonPress, inWindow(widget, position), frameMs);
}

void releaseNow()
{
    sendMouse(QEvent::MouseButtonRelease, pointer.position, frameMs);
}

void moveTo(QWidget *widget, QPoint position)
{
    const QPoint from = pointer.position;
    const QPoint to = inWindow(widget, position);
    // Multiplying before dividing keeps rounding from adding up, and the last step lands exactly
    // on the target. A drag of 80 pixels takes 8 moves of 10 pixels, 12 ms apart, on the made-up
    // clock.
    for (int step = 1; step <= dragSteps; ++step)
        sendMouse(QEvent::MouseMove, from + (to - from) * step / dragSteps, frameMs);
}

void release()
{
    sendMouse(QEvent::MouseButtonRelease, pointer.position, restMs);
}

void tapNow(QWidget *widget)
{
    sendMouse(QEvent::MouseButtonPress, inWindow(widget, widget->rect().center()), restMs);
    sendMouse(QEvent::MouseButtonRelease, pointer.position, frameMs);
}

void longPress(QWidget *widget, QPoint position)
{
    press(widget, position);
    // Waits in real time with the button held down: the made-up clock stands still meanwhile.
    const auto isRecognised = [] {
        return std::ranges::any_of(AppWindow::shared().findChildren<QObject *>(), [](QObject *any) {
            const auto *gesture = dynamic_cast<LongPressGesture *>(any);
            return gesture && gesture->isActive();
        });
    };
    if (!waitUntil(isRecognised))
        qWarning("Nothing recognised the long press");
}

void drag(QWidget *widget, QPoint from, QPoint to)
{
    press(widget, from);
    moveTo(widget, to);
    release();
}

void flick(QWidget *widget, QPoint from, QPoint to)
{
    press(widget, from);
    moveTo(widget, to);
    // One millisecond after the last move, so the pointer still has its speed when it lifts;
    // release() would let it rest for 600 ms first.
    sendMouse(QEvent::MouseButtonRelease, pointer.position, 1);
}

void wheel(QWidget *widget, int notches, Qt::KeyboardModifiers modifiers)
{
    settle();
    const QPointF position = inWindow(widget, widget ? widget->rect().center() : QPoint());
    // Qt counts a turn away from the user as positive, which scrolls up, hence the minus: 2
    // notches give an angle of -240.
    QWheelEvent event(position, nativeWindow()->mapToGlobal(position), {},
                      {0, -notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // Advances the clock that the mouse events share, so that time does not run backwards between
    // them.
    event.setTimestamp(pointer.timestamp += restMs);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(nativeWindow(), &event);
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    settle();
    QTest::keyClick(nativeWindow(), key, modifiers);
}

void typeInto(QWidget *field, const QString &text)
{
    click(field);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    // The text goes to whatever holds the focus after the click, which may be an inner editor of
    // the field. Without a focus widget it is dropped.
    if (QWidget *focus = QApplication::focusWidget())
        QCoreApplication::sendEvent(focus, &commit);
}

void screenshot(const QString &name)
{
    settle();
    screenshotNow(name);
}

void screenshotNow(const QString &name)
{
    // Painted even when it is not kept, so that every test run exercises the painting.
    const QPixmap picture = AppWindow::shared().grab();
    const QString folder = qEnvironmentVariable("QUILLANE_SCREENSHOTS");
    if (!folder.isEmpty() && !(QDir().mkpath(folder) && picture.save(folder + '/' + name + ".png")))
        qWarning("Cannot save the screenshot %s", qPrintable(name));
}

QImage shownPixels(QWidget *widget)
{
    AppWindow &window = AppWindow::shared();
    // Grabs a part of the window, since a grab of the widget itself would leave out what lies over
    // it.
    return window.grab({widget->mapTo(&window, QPoint()), widget->size()}).toImage();
}

} // namespace ql::test
