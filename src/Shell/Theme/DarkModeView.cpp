/*
 * Lays half-transparent black over the parent widget, with a close button that is a sibling of the
 * layer. The show, hide and resize events therefore carry the button along, since it does not
 * follow the layer by itself. A tap on it switches the reader's settings to day mode, hides the
 * layer and announces the change.
 */
#include "Shell/Theme/DarkModeView.h"

#include "Foundation/Notifications.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"

namespace ql {

namespace {

// Enough to calm a white screen at night, and little enough to keep its dark text readable.
constexpr double dimming = 0.5;
constexpr int buttonSize = 32;

} // namespace

DarkModeView::DarkModeView()
    : Overlay(Level::Shade, Input::PassThrough)
    , m_removeButton(Button::withIcon("darkmode_close", localized("关闭夜间模式"), parentWidget()))
{
    Look::setBackground(this, Look::withAlpha(Qt::black, dimming));
    m_removeButton->setColor(Look::disabled);
    m_removeButton->onClick([this] { removeButtonTapped(); });
    m_removeButton->hide();
    hide();
}

DarkModeView &DarkModeView::instance()
{
    // The window owns it.
    static auto *view = new DarkModeView;
    return *view;
}

void DarkModeView::updateContent()
{
    setGeometry(parentWidget()->rect());
    m_removeButton->setGeometry(width() - buttonSize, height() - buttonSize, buttonSize,
                                buttonSize);
}

void DarkModeView::showEvent(QShowEvent *)
{
    updateContent();
    // The layer is raised before the button, or it would cover the button.
    raise();
    m_removeButton->show();
    m_removeButton->raise();
}

void DarkModeView::hideEvent(QHideEvent *)
{
    m_removeButton->hide();
}

void DarkModeView::resizeEvent(QResizeEvent *)
{
    updateContent();
}

void DarkModeView::removeButtonTapped()
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    // Saved before the notification goes out, so that an observer that reads the setting finds day
    // mode.
    setting.isDayTimeMode = true;
    setting.save();
    hide();
    NotificationCenter::post(kBookReaderNightModeChangeNotification);
}

} // namespace ql
