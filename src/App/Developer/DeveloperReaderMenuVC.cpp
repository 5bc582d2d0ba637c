#include "App/Developer/DeveloperReaderMenuVC.h"

#include "App/Developer/SampleBook.h"
#include "Foundation/Notifications.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Reader/Theme.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Menu/QLReaderSubMenuFontVC.h"

#include <algorithm>

namespace ql {

namespace {

constexpr int pageMargin = 24;

} // namespace

DeveloperReaderMenuVC::DeveloperReaderMenuVC()
    : m_book(sampleBook())
{
    setNavigationBarHidden(true);
}

void DeveloperReaderMenuVC::viewDidLoad()
{
    m_sample = new Label(sampleBookText.toString(), 18, Qt::black, view());
    m_sample->setWordWrap(true);
    m_sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Dims the page as the reader does, under the menu.
    m_dimming = new QWidget(view());
    m_dimming->setAttribute(Qt::WA_TransparentForMouseEvents);
    new TapGesture(view(), [this](QPointF) { showMenu(); });
    NotificationCenter::observe(kBookReaderNightModeChangeNotification, this, [this] {
        showSettings();
        if (m_menu)
            m_menu->reloadMenu();
    });
    QLBaseViewController::viewDidLoad();
    showSettings();
}

void DeveloperReaderMenuVC::viewDidAppear()
{
    showMenu();
}

void DeveloperReaderMenuVC::viewDidLayoutSubviews()
{
    m_sample->setGeometry(view()->rect().adjusted(pageMargin, pageMargin * 3, -pageMargin, 0));
    m_dimming->setGeometry(view()->rect());
    if (m_menu)
        m_menu->setGeometry(view()->rect());
}

void DeveloperReaderMenuVC::showMenu()
{
    if (!m_menu)
        m_menu = new QLReaderMenuVC(m_book, *this);
    m_menu->showInContainerVCAnimatedCompletionBlock(*this, Animated::Yes);
}

void DeveloperReaderMenuVC::showSettings()
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    const Theme &theme = setting.theme();
    setBackgroundColor(theme.themeColor);
    m_sample->setColor(theme.fontColor);
    m_sample->setFont(setting.readerFont());
    const double dimming = std::clamp(1 - setting.brightness, 0.0, 1.0);
    Look::setBackground(m_dimming, Look::withAlpha(Qt::black, dimming));
    m_dimming->setVisible(dimming > 0);
}

void DeveloperReaderMenuVC::readerMenuVCDidSelectObject(const ReaderMenuCommand &command)
{
    if (std::holds_alternative<MenuCommand::Exit>(command))
        dismiss();
}

void DeveloperReaderMenuVC::readerSubMenuFontVCChangeFontSubtypeTo(const ReaderFontChange &change)
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    if (applyFontChoice(setting, change)) {
        setting.save();
        showSettings();
    }
    m_menu->reloadMenu();
}

void DeveloperReaderMenuVC::menuThemeVCDidSelectTheme(const Theme &theme)
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    setting.setTheme(theme);
    setting.save();
    showSettings();
    m_menu->reloadMenu();
}

void DeveloperReaderMenuVC::menuThemeVCChangeBrightnessTo(double brightness)
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    setting.brightness = brightness;
    setting.save();
    showSettings();
}

} // namespace ql
