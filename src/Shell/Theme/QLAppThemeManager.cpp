/*
 * Holds the current theme and shelf style in memory, taken from the settings on first use, and
 * offers helpers that run a function at once and again on each notification. A setter that gets a
 * new value updates the copy in memory and saves the setting, but followers reapply their colours
 * only when the theme notification is posted. The application's palette is such a follower, hooked
 * up by setupUnionStyle.
 */
#include "Shell/Theme/QLAppThemeManager.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Notifications.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationBar.h"
#include "Shell/Extensions/Colors.h"

#include <QApplication>
#include <QPalette>

#include <utility>

namespace ql {

namespace {

void tintApplication()
{
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    // Starts from the present palette, so that the roles not set here keep their colours.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Link, theme.colorForButton());
    palette.setColor(QPalette::Highlight, theme.colorForBlanket());
    palette.setColor(QPalette::HighlightedText, Look::text);
    QApplication::setPalette(palette);
}

} // namespace

QColor QLAppTheme::darkColor() const
{
    return createColorWithString(darkColorHex);
}

QColor QLAppTheme::neutralColor() const
{
    return createColorWithString(neutralColorHex);
}

QColor QLAppTheme::lightColor() const
{
    return createColorWithString(lightColorHex);
}

QLAppTheme QLAppTheme::of(MainColor mainColor)
{
    switch (mainColor) {
    case MainColor::Blue:
        return {"3A627E", "729AB5", "9ABFD7"};
    case MainColor::Pink:
        return {"C1193D", "F497A0", "F8CACF"};
    case MainColor::Black:
        return {"333333", "494949", "AAAAAA"};
    case MainColor::Orange:
        break;
    }
    // Orange leaves the switch by its break, so it shares this return with a value outside the
    // enum.
    return {"F5681C", "FF803B", "FFA372"};
}

QLAppThemeManager::QLAppThemeManager()
    : m_mainColor(AppSetting::sharedAppSetting().colorStyle)
    , m_showType(AppSetting::sharedAppSetting().bookShowStyle)
    , m_theme(QLAppTheme::of(m_mainColor))
{}

QLAppThemeManager &QLAppThemeManager::shareManager()
{
    static QLAppThemeManager manager;
    return manager;
}

void QLAppThemeManager::setCurrentMainColor(MainColor mainColor)
{
    // The exchange stores the new value and gives back the old one, so setting the same theme
    // again saves nothing.
    if (std::exchange(m_mainColor, mainColor) == mainColor)
        return;
    m_theme = QLAppTheme::of(mainColor);
    AppSetting &setting = AppSetting::sharedAppSetting();
    setting.colorStyle = mainColor;
    setting.save();
}

void QLAppThemeManager::setCurrentShowType(ShelfShowType showType)
{
    if (std::exchange(m_showType, showType) == showType)
        return;
    AppSetting &setting = AppSetting::sharedAppSetting();
    setting.bookShowStyle = showType;
    setting.save();
}

void setupUnionStyle()
{
    static bool isSetUp = false;
    // Every QLBaseViewController constructor calls this, so the flag is tested and set in one
    // step.
    if (std::exchange(isSetUp, true))
        return;
    // The bars stand out by their coloured title and items alone.
    NavigationBar::setShadowLineShown(false);
    // The QApplication must exist by now, since it is the owner of the observer.
    followTheme(qApp, tintApplication);
}

void followTheme(const QObject *owner, const std::function<void()> &apply)
{
    apply();
    NotificationCenter::observe(kQLAppThemeChangedNotification, owner, apply);
}

void followLanguage(const QObject *owner, const std::function<void()> &apply)
{
    apply();
    NotificationCenter::observe(kAppSettingLanguageChangeNotification, owner, apply);
}

} // namespace ql
