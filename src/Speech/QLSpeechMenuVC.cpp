/*
 * Lays out a panel of two rows, the speed slider above two buttons, and hands what the user does
 * to three std::function members that the owner sets. One that is unset is skipped, so the panel
 * can exist before it is wired up. State comes back in through setSpeedLevel and setPaused. The
 * pause button does not change its own face when tapped; it waits for setPaused.
 */
#include "Speech/QLSpeechMenuVC.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/PXLevelSlideView.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Speech/QLSpeechSetting.h"

#include <QGridLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr int panelHeight = 132;
constexpr int buttonHeight = 40;

Button *menuButton(const QString &title, const QString &image, QWidget *parent)
{
    auto *button = new Button(localized(title), parent);
    button->setImage(image, 18);
    button->setFontSize(14);
    button->setColors(Button::State::Normal,
                      {.foreground = MenuLook::title, .border = MenuLook::line});
    button->setColors(
        Button::State::Pressed,
        {.foreground = MenuLook::title, .background = MenuLook::line, .border = MenuLook::line});
    // Half the fixed height, 40 / 2.0 = 20, turns both ends into half circles.
    button->setCornerRadius(buttonHeight / 2.0);
    button->setFixedHeight(buttonHeight);
    return button;
}

} // namespace

QLSpeechMenuVC::QLSpeechMenuVC(QWidget *parent)
    : QWidget(parent)
{
    Gesture::shield(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);

    auto *slow = new Label(localized("慢"), 13, MenuLook::caption, this);
    auto *fast = new Label(localized("快"), 13, MenuLook::caption, this);
    auto *speed = new Label(localized("语速"), 14, MenuLook::title, this);
    m_slider = new PXLevelSlideView(this);
    m_slider->levelCount = QLSpeechSetting::speedLevelCount;
    m_slider->showingLevelCircle = true;
    m_slider->slideColor = MenuLook::line;
    m_slider->thumbColor = MenuLook::accent();
    // Without this image the thumb keeps just the colour set above.
    if (Images::exists("reader_main_slider"))
        m_slider->thumbImage = "reader_main_slider";
    // A report of the level already in curLevelIndex is dropped: at 2, another 2 goes nowhere,
    // while a 3 reaches speedChanged.
    m_slider->levelSlideViewDidChangeToLevel = [this](int level) {
        if (level != m_slider->curLevelIndex && speedChanged)
            speedChanged(level);
    };
    auto *speedRow = new QHBoxLayout;
    speedRow->setSpacing(8);
    speedRow->addWidget(speed);
    speedRow->addSpacing(8);
    speedRow->addWidget(slow);
    speedRow->addWidget(m_slider, 1);
    speedRow->addWidget(fast);
    // Spans both columns, so that the two buttons share the width below it.
    grid->addLayout(speedRow, 0, 0, 1, 2);

    m_pause = menuButton("暂停", "speech_pause", this);
    m_exit = menuButton("退出朗读", "speech_exit", this);
    m_pause->onClick([this] {
        if (pauseTapped)
            pauseTapped();
    });
    m_exit->onClick([this] {
        if (exitTapped)
            exitTapped();
    });
    grid->addWidget(m_pause, 1, 0);
    grid->addWidget(m_exit, 1, 1);
}

// The level is not clamped here; callers pass one from 0 to speedLevelCount - 1.
void QLSpeechMenuVC::setSpeedLevel(int level)
{
    m_slider->curLevelIndex = level;
    m_slider->loadContent();
}

// Text and image show what the next tap will do, not the present state: while paused the button
// offers to go on.
void QLSpeechMenuVC::setPaused(bool paused)
{
    m_pause->setText(localized(paused ? "继续" : "暂停"));
    m_pause->setImage(paused ? "speech_play" : "speech_pause", 18);
}

QSize QLSpeechMenuVC::sizeHint() const
{
    return {375, panelHeight};
}

void QLSpeechMenuVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), MenuLook::background);
    // Drawn after the background, which would otherwise cover this one-pixel top edge.
    painter.fillRect(QRect(0, 0, width(), 1), MenuLook::line);
}

} // namespace ql
