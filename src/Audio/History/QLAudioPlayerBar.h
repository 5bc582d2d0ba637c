#pragma once

#include <QWidget>

#include <functional>

namespace ql {

class Button;
class ScrollingLabel;

/// The strip above the tabs while an audiobook plays elsewhere: its title, its progress, a
/// play/pause button (selected while paused), a close button, and a tap that opens the player.
/// It takes the theme's colour, also when the theme changes.
class QLAudioPlayerBar : public QWidget
{
public:
    explicit QLAudioPlayerBar(QWidget *parent = nullptr);

    void refreshViewWithTitle(const QString &title);
    void setProgress(double progress);
    double progress() const { return m_progress; }
    void setPaused(bool paused);
    bool isPaused() const;
    QString title() const;
    void changeColor();

    // The controls' actions.
    void play();
    void stop();
    void gptoPlayer();

    /// The button's new state: true asks to pause.
    std::function<void(bool isPaused)> playButtonClick;
    std::function<void(bool stopsPlayback)> closePlayBar;
    std::function<void()> gotoPlayer;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ScrollingLabel *m_title;
    Button *m_playBtn;
    Button *m_close;
    QColor m_color;
    double m_progress = 0;
};

} // namespace ql
