#pragma once

#include <QWidget>

#include <functional>

namespace ql {

class Button;
class Label;

/// The player's row of controls: the play list, previous, play or pause, next, and the sleep
/// timer with the time it has left under it. It only reports taps; the page decides.
class PlayerControls : public QWidget
{
public:
    static constexpr int preferredHeight = 96;

    explicit PlayerControls(QWidget *parent = nullptr);

    std::function<void()> onPlay;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onPlayList;
    std::function<void()> onTimer;

    void setPlaying(bool playing);
    bool isPlaying() const;

    /// The sleep timer's seconds left; below 1 the timer reads as off.
    void showTimeLeft(qint64 seconds);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Button *m_playButton;
    Button *m_previousButton;
    Button *m_nextButton;
    Button *m_playListButton;
    Button *m_timerButton;
    Label *m_timeLabel;
};

} // namespace ql
