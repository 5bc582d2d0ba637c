/*
 * Keeps a running list of row tops, which painting, hit testing and the scroll range all read, and
 * extends it as far as each of them needs. The scroll bar's value is the offset between these tops
 * and the viewport. New rows come in by reloadData(), which measures afresh, or by
 * reloadDataOnceDrawn(), which paints some off screen first and then appends their heights. Two
 * single-shot timers carry on the measuring and the drawing in short turns.
 */
#include "Shell/Controls/ListView.h"

#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Scroller.h"

#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <chrono>

namespace ql {

namespace {

/// The longest that one turn of the event loop measures rows for, well within a frame.
constexpr std::chrono::milliseconds measuringTurn(2);
/// How far below its first new row a reload draws ahead: what a fling shows in a few frames.
constexpr int screensDrawnAhead = 3;

} // namespace

ListView::ListView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_scroller(new Scroller(this))
    , m_measuring(new QTimer(this))
    , m_drawingAhead(new QTimer(this))
    , m_separatorColor(Look::separator)
{
    verticalScrollBar()->setSingleStep(Look::rowHeight);
    m_measuring->setSingleShot(true);
    m_measuring->callOnTimeout(this, &ListView::measureSomeMore);
    m_drawingAhead->setSingleShot(true);
    m_drawingAhead->callOnTimeout(this, &ListView::drawAheadSomeMore);
    addGestures();
}

// A reload waiting to be drawn is dropped together with its `shown`, which is then never called.
// Measuring comes before updateRange(), which computes the range from the row tops.
void ListView::reloadData(int rowCount)
{
    m_drawAhead.reset();
    m_drawingAhead->stop();
    m_offScreen = {};
    m_pressedRow = -1;
    measure(rowCount);
    updateRange();
    viewport()->update();
}

void ListView::reloadDataOnceDrawn(int rowCount, int firstNewRow, std::function<void()> shown)
{
    m_drawAhead = DrawAhead{.width = viewport()->width(),
                            .rowCount = rowCount,
                            .firstNewRow = firstNewRow,
                            .nextRow = firstNewRow,
                            .shown = std::move(shown)};
    // The first turn runs at once. If there are no new rows, `shown` is called before this
    // returns.
    drawAheadSomeMore();
}

int ListView::rowAt(QPointF position) const
{
    const int y = int(position.y()) + verticalScrollBar()->value();
    measureBelow(y);
    // Finds the last top at or above y. With tops 0, 52, 104 and y 60, upper_bound stops at 104,
    // index 2, so the row is 1. At y 104 it gives 2, which is the bottom of the last row and no
    // row, hence -1.
    const int row = int(std::ranges::upper_bound(m_rowTops, y) - m_rowTops.begin()) - 1;
    return row < measuredRowCount() ? row : -1;
}

QRect ListView::rowRect(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // Also makes the entry at row + 1 exist, which is the row's bottom.
    measureThroughRow(row);
    return {0, m_rowTops.at(row) - verticalScrollBar()->value(), viewport()->width(),
            m_rowTops.at(row + 1) - m_rowTops.at(row)};
}

void ListView::scrollToRow(int row, Qt::AlignmentFlag place)
{
    m_scroller->stop();
    // The wish is kept until the next paint, and each updateRange() before that places the row
    // again. So it survives a resize or further measuring that comes in between.
    m_wantedRow = row;
    m_wantedPlace = place;
    updateRange();
    viewport()->update();
}

void ListView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    viewport()->update();
}

void ListView::paintEvent(QPaintEvent *event)
{
    // The wanted row has been reached once the list paints. Kept any longer, it would pull the
    // list back at every later updateRange().
    m_wantedRow = -1;
    QPainter painter(viewport());
    for (int row = rowAt(event->rect().topLeft()); row >= 0 && row < rowCount(); ++row) {
        const QRect rect = rowRect(row);
        if (rect.top() > event->rect().bottom())
            break;
        painter.save();
        // The clip and the restore keep an owner's painting inside its row and its painter
        // settings out of the next one.
        painter.setClipRect(rect);
        paintRow(painter, rect, row);
        painter.restore();
        if (row == m_pressedRow)
            painter.fillRect(rect, Look::pressed);
        Look::drawHairline(painter, rect.adjusted(Look::margin, 0, 0, 0), Qt::BottomEdge,
                           m_separatorColor);
    }
}

void ListView::resizeEvent(QResizeEvent *)
{
    // Standard heights do not depend on the width. The range is updated in either case, as the
    // viewport's height may have changed.
    if (heightForRow && m_measuredWidth != viewport()->width())
        measure(rowCount());
    updateRange();
}

void ListView::scrollContentsBy(int, int dy)
{
    viewport()->update();
    const QScrollBar *bar = verticalScrollBar();
    // A negative dy means that the content moves up. This fires at each such step near the end, so
    // an owner that loads more has to ignore the repeats itself.
    if (onNearEnd && dy < 0 && bar->maximum() - bar->value() < Look::rowHeight)
        onNearEnd();
}

void ListView::addGestures()
{
    auto *tap = new TapGesture(viewport(), [this](QPointF position) {
        if (const int row = rowAt(position); row >= 0)
            onTap(row, position.toPoint() - rowRect(row).topLeft());
    });
    // Asked at the time of the touch, so the owner may set onTap after construction.
    tap->shouldReceive = [this](QPointF) { return onTap != nullptr; };
    tap->onDownChanged = [this](bool isDown, QPointF position) {
        m_pressedRow = isDown ? rowAt(position) : -1;
        viewport()->update();
    };

    auto *hold = new LongPressGesture(viewport(), [this](QPointF position) {
        if (const int row = rowAt(position); row >= 0)
            onLongPress(row);
    });
    hold->shouldReceive = [this](QPointF) { return onLongPress != nullptr; };
}

void ListView::measure(int rowCount)
{
    m_measuredWidth = viewport()->width();
    m_rowCount = rowCount;
    if (!heightForRow) {
        m_rowTops.resize(rowCount + 1);
        for (int row = 0; row < rowCount; ++row)
            m_rowTops[row + 1] = m_rowTops.at(row) + Look::rowHeight;
        return;
    }
    // The single 0 is the top of row 0, and leaves measuredRowCount() at 0.
    m_rowTops = {0};
    measureSomeMore();
}

void ListView::measureSomeMore()
{
    const QDeadlineTimer turnEnd(measuringTurn);
    // The time is checked between rows, so one slow heightForRow() can overrun the turn.
    while (!isFullyMeasured() && !turnEnd.hasExpired())
        measureNextRow();
    if (!isFullyMeasured())
        m_measuring->start(0);
    updateRange();
}

void ListView::measureThroughRow(int row) const
{
    while (measuredRowCount() <= row && !isFullyMeasured())
        measureNextRow();
}

void ListView::measureBelow(int y) const
{
    while (m_rowTops.last() <= y && !isFullyMeasured())
        measureNextRow();
}

void ListView::measureNextRow() const
{
    // Rows can only be measured in order, since each top is the sum of the heights above it.
    const int row = measuredRowCount();
    m_rowTops.append(m_rowTops.last() + heightForRow(row, m_measuredWidth));
}

/// The rows are taken in a turn of their own, since the list draws them in the same turn.
void ListView::drawAheadSomeMore()
{
    DrawAhead &ahead = *m_drawAhead;
    // For a viewport 600 high this is 1800, or 18 rows of 100. Further new rows are left to be
    // measured later.
    const int enough = screensDrawnAhead * viewport()->height();
    const bool isDone = ahead.nextRow >= ahead.rowCount || ahead.drawnHeight >= enough;
    if (isDone) {
        takeRowsDrawnAhead();
        return;
    }
    const QDeadlineTimer turnEnd(measuringTurn);
    while (ahead.nextRow < ahead.rowCount && ahead.drawnHeight < enough && !turnEnd.hasExpired()) {
        const int height = drawOffScreen(ahead.nextRow++, ahead.width);
        ahead.heights.append(height);
        ahead.drawnHeight += height;
    }
    m_drawingAhead->start(0);
}

/// The rows above the new ones stand as they were, and the new ones drawn are measured already.
void ListView::takeRowsDrawnAhead()
{
    // Moved out first, because reloadData() below clears m_drawAhead and `shown` may ask for
    // another reload.
    DrawAhead ahead = *std::exchange(m_drawAhead, std::nullopt);
    m_offScreen = {};
    const bool isSameWidth = ahead.width == viewport()->width() && ahead.width == m_measuredWidth;
    // The drawn heights are of use only at the width that the list now has, and only if the tops
    // reach the first new row. Otherwise everything is measured again.
    if (!heightForRow || !isSameWidth || ahead.firstNewRow > measuredRowCount()) {
        reloadData(ahead.rowCount);
    } else {
        m_pressedRow = -1;
        m_rowCount = ahead.rowCount;
        // Keeps the top of the first new row as the base. With firstNewRow 20 at 1000 and three
        // heights of 40, the entries 1040, 1080 and 1120 follow, and 23 rows are measured.
        m_rowTops.resize(ahead.firstNewRow + 1);
        for (const int height : std::as_const(ahead.heights))
            m_rowTops.append(m_rowTops.last() + height);
        if (!isFullyMeasured())
            m_measuring->start(0);
        updateRange();
        viewport()->update();
    }
    if (ahead.shown)
        ahead.shown();
}

/// Paints the row into an image of the screen's pixel ratio, which leaves its glyphs rendered for
/// the screen. Returns its height.
int ListView::drawOffScreen(int row, int width)
{
    const int height = heightForRow ? heightForRow(row, width) : Look::rowHeight;
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = (QSizeF(width, height) * ratio).toSize();
    // A row without height has nothing to draw, and a painter cannot begin on an empty image.
    if (pixels.isEmpty())
        return height;
    // One image serves all rows and only grows. At a ratio of 2, a row of 400 by 50 needs 800 by
    // 100 pixels.
    if (m_offScreen.width() < pixels.width() || m_offScreen.height() < pixels.height()) {
        m_offScreen =
            QImage(pixels.expandedTo(m_offScreen.size()), QImage::Format_ARGB32_Premultiplied);
        m_offScreen.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_offScreen);
    paintRow(painter, QRect(0, 0, width, height), row);
    return height;
}

int ListView::contentHeight() const
{
    const int measured = measuredRowCount();
    // With 10 of 100 rows measured at 500 in all, the average is 50 and the height 500 + 90 × 50 =
    // 5000. The estimate drops out once all are measured.
    const int unmeasured = m_rowCount - measured;
    const int average = measured > 0 ? m_rowTops.last() / measured : Look::rowHeight;
    return m_rowTops.last() + unmeasured * average;
}

void ListView::updateRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // Set before the value, which the bar clamps to its range. Content shorter than the viewport
    // gives 0.
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    if (const QRect wanted = rowRect(m_wantedRow); wanted.isValid()) {
        // The rectangle is relative to the viewport, so the distance is added to the current
        // value: a row centred at 900 in a viewport of 600 moves the bar from 100 to 700.
        const int offCentre = wanted.center().y() - viewport()->height() / 2;
        bar->setValue(bar->value() + (m_wantedPlace == Qt::AlignTop ? wanted.top() : offCentre));
    }
}

} // namespace ql
