#include "Shell/Controls/ListView.h"

#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Scroller.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace ql {

ListView::ListView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_scroller(new Scroller(this))
    , m_separatorColor(Look::separator)
{
    verticalScrollBar()->setSingleStep(Look::rowHeight);
    addGestures();
}

void ListView::reloadData(int rowCount)
{
    m_pressedRow = -1;
    measure(rowCount);
    updateRange();
    viewport()->update();
}

int ListView::rowAt(QPointF position) const
{
    const int y = int(position.y()) + verticalScrollBar()->value();
    const int row = int(std::ranges::upper_bound(m_rowTops, y) - m_rowTops.begin()) - 1;
    return row < rowCount() ? row : -1;
}

QRect ListView::rowRect(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return {0, m_rowTops.at(row) - verticalScrollBar()->value(), viewport()->width(),
            m_rowTops.at(row + 1) - m_rowTops.at(row)};
}

void ListView::scrollToRow(int row, Qt::AlignmentFlag place)
{
    m_scroller->stop();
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
    m_wantedRow = -1;
    QPainter painter(viewport());
    for (int row = rowAt(event->rect().topLeft()); row >= 0 && row < rowCount(); ++row) {
        const QRect rect = rowRect(row);
        if (rect.top() > event->rect().bottom())
            break;
        painter.save();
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
    if (heightForRow && m_measuredWidth != viewport()->width())
        measure(rowCount());
    updateRange();
}

void ListView::scrollContentsBy(int, int dy)
{
    viewport()->update();
    const QScrollBar *bar = verticalScrollBar();
    if (onNearEnd && dy < 0 && bar->maximum() - bar->value() < Look::rowHeight)
        onNearEnd();
}

void ListView::addGestures()
{
    auto *tap = new TapGesture(viewport(), [this](QPointF position) {
        if (const int row = rowAt(position); row >= 0)
            onTap(row, position.toPoint() - rowRect(row).topLeft());
    });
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
    m_rowTops.resize(rowCount + 1);
    for (int row = 0; row < rowCount; ++row) {
        const int height = heightForRow ? heightForRow(row, m_measuredWidth) : Look::rowHeight;
        m_rowTops[row + 1] = m_rowTops.at(row) + height;
    }
}

void ListView::updateRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, m_rowTops.last() - viewport()->height()));
    if (const QRect wanted = rowRect(m_wantedRow); wanted.isValid()) {
        const int offCentre = wanted.center().y() - viewport()->height() / 2;
        bar->setValue(bar->value() + (m_wantedPlace == Qt::AlignTop ? wanted.top() : offCentre));
    }
}

} // namespace ql
