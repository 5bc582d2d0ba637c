/*
 * Gives buttons, a label and a view base a look that follows the theme, and one button a look that
 * does not. A themed button registers in its own constructor, and its handler then sets the
 * colours for each state at once and after every change. The label stores no theme colour but
 * reads it while painting, so a repaint is enough. QLBaseThemeView only observes, so its handler
 * does not run on registration.
 */
#include "Shell/Theme/ThemedControls.h"

#include "Foundation/Notifications.h"
#include "Shell/Extensions/ButtonStyles.h"
#include "Shell/Extensions/Colors.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int cornerRadius = 5;
constexpr QSize padding(16, 8);

} // namespace

QLBaseButton::QLBaseButton(const QString &title, QWidget *parent)
    : Button(title, parent)
{
    setFontSize(14);
    setCornerRadius(cornerRadius);
    setPadding(padding);
}

void QLBaseButton::registerNotification()
{
    // This calls the handler at once, so it belongs in the subclass's constructor: while the base
    // is being built, the handler is still pure virtual.
    followTheme(this, [this] { handleThemeChangedNotification(); });
}

QLThemeButtonFilled::QLThemeButtonFilled(const QString &title, QWidget *parent)
    : QLBaseButton(title, parent)
{
    registerNotification();
}

void QLThemeButtonFilled::handleThemeChangedNotification()
{
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    setColors(State::Normal, {Qt::white, theme.colorForButton()});
    setColors(State::Pressed, {Qt::white, theme.colorForText()});
    setColors(State::Selected, {Qt::white, theme.colorForText()});
    setColors(State::Disabled, {Qt::white, Look::disabled});
}

QLThemeButtonBordered::QLThemeButtonBordered(const QString &title, QWidget *parent)
    : QLBaseButton(title, parent)
{
    registerNotification();
}

void QLThemeButtonBordered::handleThemeChangedNotification()
{
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    const Colors active{theme.colorForText(), Look::disabled, theme.colorForText()};
    setColors(State::Normal, {theme.colorForButton(), Qt::white, theme.colorForButton()});
    setColors(State::Pressed, active);
    setColors(State::Selected, active);
    setColors(State::Disabled, {Look::disabled, Qt::white, Look::disabled});
}

QLStandardButtonStyle1::QLStandardButtonStyle1(const QString &title, QWidget *parent)
    : Button(title, parent)
{
    setFontSize(15);
    setCornerRadius(cornerRadius);
    setPadding(padding);
    setBtnStyleOrange(*this);
    // Must follow setBtnStyleOrange, since it keeps the pressed background in force after that
    // call.
    setColors(State::Pressed, {colorWithRGBHex(0xA1897F), colors(State::Pressed).background});
    setColors(State::Disabled, {colorWithRGBHex(0x999999), colorWithRGBHex(0xE5E5E5)});
}

QLThemeLabelFilled::QLThemeLabelFilled(const QString &text, QWidget *parent)
    : Label(text, 16, Qt::white, parent)
{
    setAlignment(Qt::AlignCenter);
    followTheme(this, [this] { update(); });
}

void QLThemeLabelFilled::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The shape reaches below the widget by the radius, so its lower round corners are cut off. At
    // a height of 40 and a radius of 8 it is 48 high.
    Look::fillRounded(painter, QRectF(rect()).adjusted(0, 0, 0, m_topCornerRadius),
                      m_topCornerRadius, QLAppThemeManager::shareManager().colorForButton());
    // Ended before the base class paints, since a widget takes only one active painter at a time.
    painter.end();
    Label::paintEvent(event);
}

void QLBaseThemeView::registerNotification()
{
    NotificationCenter::observe(kQLAppThemeChangedNotification, this,
                                [this] { handleThemeChangedNotification(); });
}

} // namespace ql
