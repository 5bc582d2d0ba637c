/*
 * Draws a horizontal track with a thumb, and turns taps and drags into a choice among evenly
 * spaced levels. Gestures place the thumb through moveThumbTo(), at a fraction of a level if need
 * be; snap() then animates it to the nearest whole level and reports that level at once.
 * loadContent() goes the other way and puts the thumb on the owner's level.
 */
#include "PageEngine/Controls/PXLevelSlideView.h"

#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

constexpr double thumbSize = 27;
constexpr double thumbRadius = thumbSize / 2;
constexpr double levelCircleRadius = 2.5;
constexpr int snapMs = 500;

} // namespace

PXLevelSlideView::PXLevelSlideView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    addGestures();
}

void PXLevelSlideView::addGestures()
{
    new TapGesture(this, [this](QPointF point) {
        // The track is thin, so a tap counts up to a thumb's radius above or below it.
        if (!isOnTrack(point.x()) || std::abs(point.y() - height() / 2.0) > thumbRadius)
            return;
        moveThumbTo(point.x());
        snap();
    });

    auto *pan = new PanGesture(this, Qt::Horizontal);
    pan->shouldReceive = [this](QPointF point) { return thumbRect().contains(point); };
    pan->onBegan = [this](const Pan &) { m_isDragging = true; };
    pan->onChanged = [this](const Pan &drag) {
        // Leaving the track lets go of the thumb: x = 10 is short of the 13.5 where the track
        // starts, so the thumb goes to level 0 and snaps. Coming back onto the track takes hold of
        // it again.
        const bool wasOnTrack = std::exchange(m_isDragging, isOnTrack(drag.position.x()));
        moveThumbTo(drag.position.x());
        if (wasOnTrack && !m_isDragging)
            snap();
    };
    pan->onEnded = [this](const Pan &) {
        m_isDragging = false;
        snap();
    };
}

void PXLevelSlideView::loadContent()
{
    // A thumb that is held, or on its way to this very level, carries on.
    if (!m_isDragging && !(m_snap.isRunning() && m_snapTarget == curLevelIndex)) {
        m_snap.cancel();
        m_thumb = curLevelIndex;
    }
    update();
}

double PXLevelSlideView::positionOfLevel(int level) const
{
    return thumbRadius + level * lengthOfEachSectionOfLineView();
}

QSize PXLevelSlideView::sizeHint() const
{
    return {160, 40};
}

void PXLevelSlideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    painter.setPen(QPen(slideColor, 2));
    painter.drawLine(QPointF(thumbRadius, middle), QPointF(width() - thumbRadius, middle));

    painter.setPen(Qt::NoPen);
    painter.setBrush(slideColor);
    for (int level = 0; showingLevelCircle && level < levelCount; ++level)
        painter.drawEllipse({positionOfLevel(level), middle}, levelCircleRadius, levelCircleRadius);

    if (thumbImage.isEmpty()) {
        painter.setPen(QPen(slideColor, 1));
        painter.setBrush(thumbColor);
        painter.drawEllipse(thumbRect().adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    const QPixmap picture = Images::named(thumbImage);
    QRectF frame({}, picture.deviceIndependentSize());
    frame.moveCenter(thumbRect().center());
    painter.drawPixmap(frame.topLeft(), picture);
}

double PXLevelSlideView::lengthOfEachSectionOfLineView() const
{
    // moveThumbTo() divides by this, so it must stay above zero even when the widget is narrower
    // than the thumb. At width 160 with 3 levels it is (160 - 27) / 2 = 66.5.
    return std::max(1.0, width() - thumbSize) / (levelCount - 1);
}

QRectF PXLevelSlideView::thumbRect() const
{
    return {m_thumb * lengthOfEachSectionOfLineView(), height() / 2.0 - thumbRadius, thumbSize,
            thumbSize};
}

bool PXLevelSlideView::isOnTrack(double x) const
{
    return x >= thumbRadius && x + thumbRadius <= width();
}

void PXLevelSlideView::moveThumbTo(double x)
{
    m_snap.cancel();
    m_thumb =
        std::clamp((x - thumbRadius) / lengthOfEachSectionOfLineView(), 0.0, levelCount - 1.0);
    update();
}

void PXLevelSlideView::snap()
{
    // Halves round up: 1.4 goes to level 1 and 1.5 to level 2.
    m_snapTarget = int(std::lround(m_thumb));
    m_snap.run(snapMs, [this, from = m_thumb](double progress) {
        m_thumb = interpolate<double>(from, m_snapTarget, progress);
        update();
    });
    // Told once the target is set and the animation started, so an owner that answers with
    // loadContent() for this level does not cut the snap short.
    if (levelSlideViewDidChangeToLevel)
        levelSlideViewDidChangeToLevel(m_snapTarget);
}

} // namespace ql
