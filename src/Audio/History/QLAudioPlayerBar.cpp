#include "Audio/History/QLAudioPlayerBar.h"

#include "Audio/Player/CoverViews.h"
#include "Foundation/Notifications.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int buttonSize = 30;
constexpr int progressHeight = 2;

} // namespace

QLAudioPlayerBar::QLAudioPlayerBar(QWidget *parent)
    : QWidget(parent)
    , m_title(new ScrollingLabel(13, Look::text, this))
    , m_playBtn(Button::withIcon("audio_pause", "暂停", this))
    , m_close(Button::withIcon("audio_bar_close", "关闭", this))
{
    m_title->setAlignment(Qt::AlignLeft);
    m_playBtn->setPadding({6, 6});
    m_close->setPadding({8, 8});
    m_close->setColors(Button::State::Normal, {.foreground = Look::secondaryText});
    m_playBtn->onClick([this] { play(); });
    m_close->onClick([this] { stop(); });
    new TapGesture(m_title, [this](QPointF) { gptoPlayer(); });
    NotificationCenter::observe(kQLAppThemeChangedNotification, this, [this] { changeColor(); });
    changeColor();
}

void QLAudioPlayerBar::changeColor()
{
    m_color = QLAppThemeManager::shareManager().colorForButton();
    m_playBtn->setColors(Button::State::Normal, {.foreground = m_color});
    m_playBtn->setColors(Button::State::Selected, {.foreground = m_color});
    setPaused(isPaused());
    update();
}

void QLAudioPlayerBar::refreshViewWithTitle(const QString &title)
{
    m_title->setText(title);
}

QString QLAudioPlayerBar::title() const
{
    return m_title->text();
}

void QLAudioPlayerBar::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void QLAudioPlayerBar::setPaused(bool paused)
{
    m_playBtn->setSelected(paused);
    m_playBtn->setImage(paused ? "audio_play-2" : "audio_pause", 18);
    m_playBtn->setAccessibleName(paused ? "播放" : "暂停");
}

bool QLAudioPlayerBar::isPaused() const
{
    return m_playBtn->isSelected();
}

void QLAudioPlayerBar::play()
{
    setPaused(!isPaused());
    if (playButtonClick)
        playButtonClick(isPaused());
}

void QLAudioPlayerBar::stop()
{
    if (closePlayBar)
        closePlayBar(true);
}

void QLAudioPlayerBar::gptoPlayer()
{
    if (gotoPlayer)
        gotoPlayer();
}

void QLAudioPlayerBar::resizeEvent(QResizeEvent *)
{
    m_playBtn->setGeometry(4, (height() - buttonSize) / 2, buttonSize, buttonSize);
    m_close->setGeometry(width() - buttonSize - 4, (height() - buttonSize) / 2, buttonSize,
                         buttonSize);
    m_title->setGeometry(buttonSize + 10, (height() - m_title->height()) / 2,
                         width() - 2 * buttonSize - 20, m_title->height());
}

void QLAudioPlayerBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    Look::drawHairline(painter, rect(), Qt::TopEdge);
    painter.fillRect(QRectF(0, height() - progressHeight, width() * m_progress, progressHeight),
                     m_color);
}

} // namespace ql
