/*
 * Draws a turning cover disc and a label that scrolls when its text is too wide. Both repaint from
 * a timer of about 30 frames a second that runs only while the widget is visible and has something
 * to move. The cover's angle comes from elapsed time, so late frames don't slow it, whereas the
 * label moves a fixed step with each tick.
 */
#include "Audio/Player/CoverViews.h"

#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"

#include <QPainter>
#include <QPainterPath>

namespace ql {

namespace {

// One turn in 15 seconds is 24 degrees a second.
constexpr double turnSeconds = 15;
constexpr int frameMs = 33;
constexpr double scrollPointsPerFrame = 0.8;
/// Between the end of the text and its next start.
constexpr int scrollGap = 40;

} // namespace

RotatingCover::RotatingCover(QWidget *parent)
    : QWidget(parent)
{
    m_frames.setInterval(frameMs);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void RotatingCover::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void RotatingCover::setPlaceholder(const QString &imageName)
{
    m_placeholder = imageName;
    update();
}

// The angle is the one kept at the last stop plus the turn since m_clock started. From 90 degrees,
// 5 seconds add 5 * 360 / 15 = 120 and give 210.
double RotatingCover::angle() const
{
    const double running = m_isTurning ? m_clock.elapsed() / 1000.0 * 360 / turnSeconds : 0;
    return std::fmod(m_standingAngle + running, 360);
}

void RotatingCover::startAnimation()
{
    m_standingAngle = 0;
    m_isTurning = true;
    m_clock.start();
    updateFrames();
    update();
}

void RotatingCover::pauseAnimation()
{
    if (!m_isTurning)
        return;
    // Read while m_isTurning is still true; afterwards angle() would leave out the turn made since
    // the start.
    m_standingAngle = angle();
    m_isTurning = false;
    updateFrames();
}

// The clock restarts, so the time spent paused adds no turn. A cover already turning is left
// alone, as a restart would throw it back to m_standingAngle.
void RotatingCover::resumeAnimation()
{
    if (m_isTurning)
        return;
    m_isTurning = true;
    m_clock.start();
    updateFrames();
}

// Only repainting stops for a hidden cover. The clock runs on, so it reappears at the angle it
// would have reached.
void RotatingCover::updateFrames()
{
    if (m_isTurning && isVisible())
        m_frames.start();
    else
        m_frames.stop();
}

void RotatingCover::showEvent(QShowEvent *)
{
    updateFrames();
}

void RotatingCover::hideEvent(QHideEvent *)
{
    updateFrames();
}

void RotatingCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const double side = std::min(width(), height());
    const QRectF disc((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x1E, 0x22));
    painter.drawEllipse(disc);

    const QRectF cover = disc.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08);
    // Turns the painter around the cover's centre rather than the widget's corner. restore() later
    // drops the rotation and the round clip before the ring and hole are drawn.
    painter.save();
    painter.translate(cover.center());
    painter.rotate(angle());
    painter.translate(-cover.center());
    QPainterPath round;
    round.addEllipse(cover);
    painter.setClipPath(round);
    if (!m_image.isNull()) {
        // Scaled in device pixels to fill the square, then cropped evenly. For a cover of 100 at
        // ratio 1, a 300 x 200 image becomes 150 x 100 and is drawn from x = 25.
        const QImage fitted =
            m_image.scaled(cover.size().toSize() * devicePixelRatioF(),
                           Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(cover, fitted,
                          QRectF((fitted.width() - cover.width() * devicePixelRatioF()) / 2,
                                 (fitted.height() - cover.height() * devicePixelRatioF()) / 2,
                                 cover.width() * devicePixelRatioF(),
                                 cover.height() * devicePixelRatioF()));
    } else {
        painter.fillRect(cover, QColor(0x3A, 0x3A, 0x40));
        if (!m_placeholder.isEmpty())
            Images::draw(painter,
                         cover.adjusted(side * 0.25, side * 0.25, -side * 0.25, -side * 0.25),
                         m_placeholder, QColor(0x9A, 0x9A, 0xA2));
    }
    painter.restore();
    // The ring over the cover's edge, and the hole in its middle.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 2));
    painter.drawEllipse(cover);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x1E, 0x22));
    painter.drawEllipse(cover.center(), side * 0.04, side * 0.04);
}

ScrollingLabel::ScrollingLabel(int fontSize, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_font(Look::font(fontSize))
    , m_color(color)
{
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_shift += scrollPointsPerFrame;
        // At this shift the second copy stands exactly where the first one began, so the jump to 0
        // isn't noticeable. With 200 points of text that is after 240.
        if (m_shift >= textWidth() + scrollGap)
            m_shift = 0;
        update();
    });
    setFixedHeight(QFontMetrics(m_font).height() + 4);
}

// Setting the same text again returns early, so frequent refreshes don't send a scrolling title
// back to its start.
void ScrollingLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_shift = 0;
    setAccessibleName(text);
    updateScrolling();
    update();
}

void ScrollingLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

int ScrollingLabel::textWidth() const
{
    return QFontMetrics(m_font).horizontalAdvance(m_text);
}

// Depends on visibility, text and width, so it is called again whenever one of them changes.
// Stopping resets the shift, and the next scroll begins at the left edge.
void ScrollingLabel::updateScrolling()
{
    if (isVisible() && textWidth() > width())
        m_timer.start();
    else
        m_timer.stop();
    if (!m_timer.isActive())
        m_shift = 0;
}

void ScrollingLabel::showEvent(QShowEvent *)
{
    updateScrolling();
}

void ScrollingLabel::hideEvent(QHideEvent *)
{
    updateScrolling();
}

void ScrollingLabel::resizeEvent(QResizeEvent *)
{
    updateScrolling();
}

// Text that fits is drawn once with m_alignment. Wider text is drawn twice, one copy a gap behind
// the other, so the next start follows the end into view.
void ScrollingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    const int widthOfText = textWidth();
    if (widthOfText <= width()) {
        painter.drawText(rect(), int(m_alignment | Qt::AlignVCenter), m_text);
        return;
    }
    const double left = -m_shift;
    painter.drawText(QRectF(left, 0, widthOfText + 1, height()), Qt::AlignVCenter, m_text);
    painter.drawText(QRectF(left + widthOfText + scrollGap, 0, widthOfText + 1, height()),
                     Qt::AlignVCenter, m_text);
}

} // namespace ql
