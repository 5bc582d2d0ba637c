/*
 * Keeps a slider, a cache line and two time labels in step with the player. The player's reports
 * come in as fractions, which move the knob, and as seconds, which set the times. Releasing the
 * knob sends a seek and notes it as pending in m_seekSecond and m_seekPercent, whose shared sign
 * gives the direction; until the reports reach the target, the knob is held and the seek may be
 * sent again.
 */
#include "Audio/Player/PlayerProgress.h"

#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Slider.h"

#include <QPainter>

namespace ql {

/// The part of the track that has been fetched, as a thin line under the slider.
class CacheBar : public QWidget
{
public:
    using QWidget::QWidget;

    void setProgress(double progress)
    {
        // The clamp keeps a fraction outside 0 to 1 from painting beyond the line.
        m_progress = std::clamp(progress, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF line(0, height() / 2.0 - 1, width(), 2);
        Look::fillRounded(painter, line, 1, QColor(0, 0, 0, 0x18));
        Look::fillRounded(painter, QRectF(line.left(), line.top(), line.width() * m_progress, 2), 1,
                          QColor(0, 0, 0, 0x30));
    }

private:
    double m_progress = 0;
};

namespace {

constexpr int sliderSteps = 1000;
constexpr int sliderHeight = 24;
/// A seek counts as reached within this many seconds of its target.
constexpr qint64 seekTolerance = 3;

AudioTrackPlayer &player()
{
    return AudioTrackPlayer::sharedPlayer();
}

} // namespace

PlayerProgress::PlayerProgress(QWidget *parent)
    : QWidget(parent)
    , m_slider(new Slider(this))
    , m_cacheBar(new CacheBar(this))
    , m_startTimeLabel(new Label("00:00", 12, Look::secondaryText, this))
    , m_endTimeLabel(new Label("-00:00", 12, Look::secondaryText, this))
{
    // The bar is made after the slider and would lie over it, so it goes to the bottom of the
    // stack.
    m_cacheBar->lower();
    m_slider->setRange(0, sliderSteps);
    connect(m_slider, &QAbstractSlider::sliderPressed, this, [this] { m_isSliding = true; });
    // Dragging only previews the times; the seek waits for the release. With 200 seconds, value
    // 250 of 1000 shows second 50.
    connect(m_slider, &QAbstractSlider::sliderMoved, this, [this](int value) {
        showSecond(qint64(double(m_duration) * (double(value) / sliderSteps)));
    });
    connect(m_slider, &QAbstractSlider::sliderReleased, this, [this] {
        m_isSliding = false;
        seekToFraction(double(m_slider->value()) / sliderSteps);
    });
    m_endTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void PlayerProgress::resizeEvent(QResizeEvent *)
{
    m_slider->setGeometry(0, 0, width(), sliderHeight);
    m_cacheBar->setGeometry(8, 0, width() - 16, sliderHeight);
    m_startTimeLabel->setGeometry(0, sliderHeight + 2, 80, 16);
    m_endTimeLabel->setGeometry(width() - 80, sliderHeight + 2, 80, 16);
}

void PlayerProgress::setCacheProgress(double fraction)
{
    m_cacheBar->setProgress(fraction);
}

// Halfway into 300 seconds the target is 150. Coming from second 40 the pending pair is 150 and
// 0.5, from second 200 it is -150 and -0.5. A target below one second truncates to 0, which reads
// as no pending seek, so nothing is held.
void PlayerProgress::seekToFraction(double fraction)
{
    const AudioTrackPtr track = player().currentTrack();
    if (!track)
        return;
    const float target = float(track->duration) * float(fraction);
    player().seekToTime(double(target));
    showSecond(qint64(target));
    if (m_lastSecond < target) {
        m_seekSecond = qint64(target);
        m_seekPercent = fraction;
    } else {
        m_seekPercent = -fraction;
        m_seekSecond = -qint64(target);
    }
}

void PlayerProgress::playerReachedFraction(double fraction)
{
    // Reports must not pull the knob from under the finger.
    if (m_isSliding)
        return;
    const bool forward = m_seekSecond > 0 && m_seekPercent > 0;
    const bool backward = m_seekSecond < 0 && m_seekPercent < 0;
    if (forward || backward) {
        // A report from before the seek took effect is still on the old side of the target;
        // showing it would make the knob jump back. The first one at or beyond the target clears
        // the pending seek for both report methods.
        if ((forward && fraction < m_seekPercent) || (backward && fraction > -m_seekPercent))
            return;
        m_seekSecond = 0;
        m_seekPercent = 0;
    }
    m_slider->setValue(int(std::lround(fraction * sliderSteps)));
}

void PlayerProgress::playerReachedSecond(qint64 second)
{
    // A report more than the tolerance away from the target sends the seek again. Forwards to 150,
    // second 146 repeats it and 147 is shown; backwards to 50, second 54 repeats it and 53 is
    // shown.
    if (m_seekSecond > 0 && m_seekPercent > 0) {
        if (m_seekSecond > second + seekTolerance)
            player().seekToTime(double(m_seekSecond));
        else
            showSecond(second);
    } else if (m_seekSecond < 0 && m_seekPercent < 0) {
        if (-m_seekSecond < second - seekTolerance)
            player().seekToTime(double(-m_seekSecond));
        else
            showSecond(second);
    } else if (!m_isSliding) {
        showSecond(second);
    }
    // The next seek compares its target with this to find its direction, so it is kept up even
    // while a seek is pending.
    m_lastSecond = double(second);
}

void PlayerProgress::showSecond(qint64 second)
{
    m_startTimeLabel->setText(TimeFormatFromSeconds(second));
    // The time left stops at 0 when the second lies past the duration or the duration is still
    // unknown.
    m_endTimeLabel->setText("-" + TimeFormatFromSeconds(std::max<qint64>(0, m_duration - second)));
}

void PlayerProgress::showPlace(qint64 second)
{
    showSecond(second);
    // An unknown duration of 0 would divide by zero. Multiplying first keeps the integer division
    // useful: 1000 * 50 / 200 gives step 250.
    if (m_duration > 0)
        m_slider->setValue(int(sliderSteps * second / m_duration));
}

void PlayerProgress::showStart()
{
    m_startTimeLabel->setText("00:00");
    m_endTimeLabel->setText("-00:00");
    m_slider->setValue(0);
}

QString PlayerProgress::timeLeftText() const
{
    return m_endTimeLabel->text();
}

} // namespace ql
