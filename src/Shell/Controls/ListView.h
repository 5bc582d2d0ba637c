#pragma once

#include <QAbstractScrollArea>

#include <functional>

namespace ql {

class Scroller;

/// A list whose rows are painted by its owner, and only while they are in view, so that its length
/// costs nothing. It draws the pressed state and the separators.
class ListView : public QAbstractScrollArea
{
public:
    explicit ListView(QWidget *parent = nullptr);

    /// Takes the number of rows, and asks for their heights again.
    void reloadData(int rowCount);
    int rowCount() const { return int(m_rowTops.size()) - 1; }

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
    void updateRange();

    Scroller *m_scroller;
    /// The top of each row, and the bottom of the last.
    QList<int> m_rowTops{0};
    QColor m_separatorColor;
    int m_measuredWidth = 0;
    int m_pressedRow = -1;
    int m_wantedRow = -1;
    Qt::AlignmentFlag m_wantedPlace = Qt::AlignVCenter;
};

} // namespace ql
