#pragma once

#include <QWidget>

#include <functional>

namespace ql {

class Button;
class PXLevelSlideView;

/// The panel of read-aloud at the foot of the page: the speed, pause or go on, and leave.
class QLSpeechMenuVC : public QWidget
{
public:
    explicit QLSpeechMenuVC(QWidget *parent = nullptr);

    void setSpeedLevel(int level);
    void setPaused(bool paused);

    PXLevelSlideView *speedSlider() const { return m_slider; }
    Button *pauseButton() const { return m_pause; }
    Button *exitButton() const { return m_exit; }

    std::function<void(int level)> speedChanged;
    std::function<void()> pauseTapped;
    std::function<void()> exitTapped;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PXLevelSlideView *m_slider = nullptr;
    Button *m_pause = nullptr;
    Button *m_exit = nullptr;
};

} // namespace ql
