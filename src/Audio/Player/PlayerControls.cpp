/*
 * Builds and places a row of icon buttons with a time label. A click is passed on to the owner's
 * callback, and the owner brings the look up to date through setPlaying() and showTimeLeft().
 */
#include "Audio/Player/PlayerControls.h"

#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Extensions/Colors.h"
#include "Shell/Theme/QLAppThemeManager.h"

namespace ql {

namespace {

constexpr QColor textColor = colorWithRGBHex(0x333333);
constexpr int playIconSize = 64;
const QString timerOffText = QStringLiteral("定时关闭");

Button *controlButton(const QString &image, const QString &description, int size, QWidget *parent)
{
    auto *button = Button::withIcon(image, description, parent);
    button->setImage(image, size);
    button->setColors(Button::State::Normal, {.foreground = textColor});
    button->setPadding({6, 6});
    return button;
}

/// Calls the callback if one is set.
auto relay(const std::function<void()> &callback)
{
    // Holds a reference to the callback, not a copy, because the constructor wires the buttons
    // before the owner can have set anything. The callback passed in must therefore live as long
    // as the button may call it, as a member of the same object does.
    return [&callback] {
        if (callback)
            callback();
    };
}

} // namespace

PlayerControls::PlayerControls(QWidget *parent)
    : QWidget(parent)
    , m_playButton(controlButton("audio_play_big", "播放", playIconSize, this))
    , m_previousButton(controlButton("audio_last", "上一集", 30, this))
    , m_nextButton(controlButton("audio_next", "下一集", 30, this))
    , m_playListButton(controlButton("audio_list", "播放列表", 24, this))
    , m_timerButton(controlButton("audio_timer", timerOffText, 24, this))
    , m_timeLabel(new Label(timerOffText, 11, Look::secondaryText, this))
{
    m_timeLabel->setAlignment(Qt::AlignCenter);
    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    // Both states get the accent, so the colour stays the same when setPlaying() selects the
    // button.
    m_playButton->setColors(Button::State::Normal, {.foreground = accent});
    m_playButton->setColors(Button::State::Selected, {.foreground = accent});
    m_playButton->onClick(relay(onPlay));
    m_previousButton->onClick(relay(onPrevious));
    m_nextButton->onClick(relay(onNext));
    m_playListButton->onClick(relay(onPlayList));
    m_timerButton->onClick(relay(onTimer));
}

void PlayerControls::resizeEvent(QResizeEvent *)
{
    const int middle = 40;
    // Button centres lie one step apart around the middle. At width 300 a step is 60, so the
    // timer, two steps out, is centred at 150 + 120 = 270; from width 400 on the step stays at 80.
    const int step = std::min(80, width() / 5);
    const auto place = [&](QWidget *button, int offset, int size) {
        button->setGeometry(width() / 2 + offset * step - size / 2, middle - size / 2, size, size);
    };
    place(m_playButton, 0, 76);
    place(m_previousButton, -1, 48);
    place(m_nextButton, 1, 48);
    place(m_playListButton, -2, 44);
    place(m_timerButton, 2, 44);
    // The width is the timer button's 44 with 20 more on either side, which centres the text under
    // it.
    m_timeLabel->setGeometry(m_timerButton->x() - 20, m_timerButton->geometry().bottom(), 84, 16);
}

void PlayerControls::setPlaying(bool playing)
{
    // isPlaying() reads this selected state back, so it is the row's own record of playing.
    m_playButton->setSelected(playing);
    m_playButton->setImage(playing ? "audio_pause_big" : "audio_play_big", playIconSize);
    m_playButton->setAccessibleName(playing ? "暂停" : "播放");
}

bool PlayerControls::isPlaying() const
{
    return m_playButton->isSelected();
}

void PlayerControls::showTimeLeft(qint64 seconds)
{
    m_timeLabel->setText(seconds < 1 ? timerOffText : "-" + TimeFormatFromSeconds(seconds));
}

} // namespace ql
