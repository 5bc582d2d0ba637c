#pragma once

#include <QWidget>

namespace ql {

class CacheBar;
class Label;
class Slider;

/// The player's progress: the slider over the fetched part of the track, the time heard and the
/// time left. A seek by the slider is sent to the player and held until the player's reports
/// have caught up with it, so the knob does not jump back while the stream is fetched.
class PlayerProgress : public QWidget
{
public:
    static constexpr int preferredHeight = 42;

    explicit PlayerProgress(QWidget *parent = nullptr);

    /// The length of the track shown, in seconds; 0 while it is unknown.
    void setDuration(qint64 seconds) { m_duration = seconds; }

    /// What the player reports.
    void playerReachedFraction(double fraction);
    void playerReachedSecond(qint64 second);
    void setCacheProgress(double fraction);

    /// Shows the times of a place without seeking; showPlace() moves the knob there too.
    void showSecond(qint64 second);
    void showPlace(qint64 second);
    /// Back to the start, as before a track is known.
    void showStart();

    QString timeLeftText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void seekToFraction(double fraction);

    qint64 m_duration = 0;
    /// The pending seek: positive forwards, negative backwards, 0 for none.
    qint64 m_seekSecond = 0;
    double m_seekPercent = 0;
    double m_lastSecond = 0;
    bool m_isSliding = false;

    Slider *m_slider;
    CacheBar *m_cacheBar;
    Label *m_startTimeLabel;
    Label *m_endTimeLabel;
};

} // namespace ql
