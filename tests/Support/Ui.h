#pragma once

#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"

#include <functional>

namespace ql {

class Button;

} // namespace ql

/// Drives the real window as a user would. Events enter through the native window, so they reach
/// gestures, and miss whatever is covered. Each action first waits for animations to end.
/// A function that returns bool waits for its condition and belongs in a QVERIFY.
namespace ql::test {

/// Generous, since it is reached only by a test that fails.
inline constexpr int patienceMs = 20'000;

[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, int timeoutMs = patienceMs);

/// Waits until nothing moves and pending layouts and deletions are done.
void settle();

/// Shows the window, for a test that sets the root by itself.
void showWindow();
void resizeWindow(QSize size);

/// Makes the screen the root of a new navigation stack in the shown window, which owns it.
NavigationController *showScreen(Screen *screen);

/// The first widget on show that satisfies the test, front overlays first.
QWidget *findWidget(const std::function<bool(QWidget *)> &matches);

template<typename Widget>
Widget *find()
{
    return dynamic_cast<Widget *>(
        findWidget([](QWidget *widget) { return dynamic_cast<Widget *>(widget) != nullptr; }));
}

template<typename Widget>
Widget *waitFor()
{
    return waitUntil([] { return find<Widget>() != nullptr; }) ? find<Widget>() : nullptr;
}

/// The widgets of the class below `parent`, in the order of their making. Our widget classes
/// declare no meta-object of their own, so findChildren() cannot tell them apart.
template<typename Widget>
QList<Widget *> widgetsOf(QWidget *parent)
{
    QList<Widget *> found;
    for (QWidget *widget : parent->findChildren<QWidget *>()) {
        if (auto *match = dynamic_cast<Widget *>(widget))
            found.append(match);
    }
    return found;
}

/// The first button below `parent` with this title or accessible name; null if there is none.
Button *buttonOf(QWidget *parent, const QString &title);
/// The first button on show with this title, front overlays first; null if there is none.
Button *visibleButton(const QString &title);

/// The label, button or field on show with this text, placeholder or accessible name.
QWidget *findText(const QString &text);
[[nodiscard]] bool waitForText(const QString &text);
[[nodiscard]] bool waitForTextToGo(const QString &text);
[[nodiscard]] bool clickText(const QString &text);

/// Positions are in the widget's coordinates.
void click(QWidget *widget);
void click(QWidget *widget, QPoint position);
void press(QWidget *widget, QPoint position);
void moveTo(QWidget *widget, QPoint position);
void release();

/// The same without waiting, for a finger that comes down or lifts in the middle of an animation.
void pressNow(QWidget *widget, QPoint position);
void releaseNow();

/// A tap that does not wait for animations to end, as a user's comes while the window is busy.
void tapNow(QWidget *widget);

/// Presses and holds until a long press has been recognised; release() ends it.
void longPress(QWidget *widget, QPoint position);

/// A drag that comes to rest before the release, and one that does not.
void drag(QWidget *widget, QPoint from, QPoint to);
void flick(QWidget *widget, QPoint from, QPoint to);

/// Positive notches scroll down.
void wheel(QWidget *widget, int notches, Qt::KeyboardModifiers modifiers = {});
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Clicks the field and replaces its text, as an input method would.
void typeInto(QWidget *field, const QString &text);

/// Saves the window as <name>.png in the folder that $QUILLANE_SCREENSHOTS names, if it is set.
void screenshot(const QString &name);

/// The same without waiting, for a picture in the middle of an animation.
void screenshotNow(const QString &name);

/// What the window shows where the widget is, whatever covers it, without waiting.
QImage shownPixels(QWidget *widget);

} // namespace ql::test
