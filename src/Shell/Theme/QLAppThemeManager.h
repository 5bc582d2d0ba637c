#pragma once

#include "Foundation/Config/AppLook.h"

#include <QColor>

#include <functional>

class QObject;

namespace ql {

/// A theme described by three hexadecimal colour texts.
struct QLAppTheme
{
    QString darkColorHex;
    QString neutralColorHex;
    QString lightColorHex;

    QColor darkColor() const;
    QColor neutralColor() const;
    QColor lightColor() const;

    /// The colours of a theme, also one that is not current.
    static QLAppTheme of(MainColor mainColor);
};

/// The colour theme and the shelf's style, both kept in the application's settings.
/// The setters save and post nothing: whoever changes the theme posts
/// kQLAppThemeChangedNotification.
class QLAppThemeManager
{
public:
    static QLAppThemeManager &shareManager();

    MainColor currentMainColor() const { return m_mainColor; }
    void setCurrentMainColor(MainColor mainColor);

    ShelfShowType currentShowType() const { return m_showType; }
    void setCurrentShowType(ShelfShowType showType);

    /// The strong accent, the colour of buttons and bars, and the light fill.
    QColor colorForText() const { return m_theme.darkColor(); }
    QColor colorForButton() const { return m_theme.neutralColor(); }
    QColor colorForBlanket() const { return m_theme.lightColor(); }

private:
    QLAppThemeManager();

    MainColor m_mainColor;
    ShelfShowType m_showType;
    QLAppTheme m_theme;
};

/// From now on the theme tints navigation bars, plain buttons and text selections everywhere, and
/// the bars draw no line beneath them.
/// Further calls do nothing.
void setupUnionStyle();

/// Runs `apply` now and after every change of the theme, for as long as `owner` lives.
void followTheme(const QObject *owner, const std::function<void()> &apply);

/// The same for changes of the script.
void followLanguage(const QObject *owner, const std::function<void()> &apply);

} // namespace ql
