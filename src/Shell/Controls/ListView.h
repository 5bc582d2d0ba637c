#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

#include <functional>
#include <optional>

namespace ql {

class Scroller;

/// A list whose rows are painted by its owner, and only while they are in view, so that its length
/// costs nothing. It draws the pressed state and the separators.
///
/// Rows are measured lazily: every row that is shown, hit or asked for is measured before it is
/// placed, together with all rows above it, and the rest in short turns of the event loop, so that
/// no length of list stalls the window. Until then the rows below count as of the average height.
class ListView : public QAbstractScrollArea
{
public:
    explicit ListView(QWidget *parent = nullptr);

    /// Takes the number of rows, and asks for their heights again. A reload still waiting in
    /// reloadDataOnceDrawn() is dropped.
    void reloadData(int rowCount);
    /// Takes the number of rows once those from `firstNewRow` on that may show soon have been drawn
    /// off screen, in short turns of the event loop, and then calls `shown`. Text drawn for the
    /// first time in a size waits for its glyphs to be rendered, which for a screen of new rows
    /// takes longer than a frame; drawn again, it is quick. Until then the list shows the rows it
    /// had, and the owner keeps the new ones ready to be painted; those before `firstNewRow` stay
    /// as they are.
    void reloadDataOnceDrawn(int rowCount, int firstNewRow, std::function<void()> shown = {});
    int rowCount() const { return m_rowCount; }
    /// Whether every row's height is known, which comes soon after each reload or change of width.
    bool isFullyMeasured() const { return measuredRowCount() == m_rowCount; }

    /// In the viewport's coordinates; -1 where there is no row.
    int rowAt(QPointF position) const;
    QRect rowRect(int row) const;

    /// Brings the row to the middle or the top, also when called before the list has its size.
    void scrollToRow(int row, Qt::AlignmentFlag place = Qt::AlignVCenter);

    /// A transparent colour draws none.
    void setSeparatorColor(const QColor &color);

    Scroller *scroller() const { return m_scroller; }

    std::function<void(QPainter &painter, const QRect &rect, int row)> paintRow;

    /// Asked again when the width changes. Without it every row has the standard height.
    std::function<int(int row, int width)> heightForRow;

    /// The position is relative to the row.
    std::function<void(int row, QPoint position)> onTap;
    std::function<void(int row)> onLongPress;

    /// The user has scrolled close to the last row.
    std::function<void()> onNearEnd;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void addGestures();
    void measure(int rowCount);
    void measureSomeMore();
    int measuredRowCount() const { return int(m_rowTops.size()) - 1; }
    void measureThroughRow(int row) const;
    void measureBelow(int y) const;
    void measureNextRow() const;
    int contentHeight() const;
    void updateRange();
    void drawAheadSomeMore();
    void takeRowsDrawnAhead();
    int drawOffScreen(int row, int width);

    Scroller *m_scroller;
    int m_rowCount = 0;
    /// The top of each measured row, and the bottom of the last; a cache that grows as rows are
    /// asked for.
    mutable QList<int> m_rowTops{0};
    QTimer *m_measuring;
    /// A reload that waits for its first rows to be drawn off screen.
    struct DrawAhead
    {
        int width = 0;
        int rowCount = 0;
        int firstNewRow = 0;
        int nextRow = 0;
        /// Of the rows drawn, from the first new one on.
        QList<int> heights;
        int drawnHeight = 0;
        std::function<void()> shown;
    };
    std::optional<DrawAhead> m_drawAhead;
    QTimer *m_drawingAhead;
    QImage m_offScreen;
    QColor m_separatorColor;
    int m_measuredWidth = 0;
    int m_pressedRow = -1;
    int m_wantedRow = -1;
    Qt::AlignmentFlag m_wantedPlace = Qt::AlignVCenter;
};

} // namespace ql
