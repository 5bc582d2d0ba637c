#pragma once

#include <QRectF>
#include <QSize>

namespace ql {

/// The measures of the cover grid, which shrink on narrow windows and fit more columns on wide
/// ones. W is the width of the shelf.
struct GridMetrics
{
    static GridMetrics forWidth(int width);

    bool isNarrow = false;
    QSize itemSize{113, 195};
    /// Inside an item.
    QRectF coverRect{9, 7, 95, 129};
    double coverRadius = 5;
    /// The download overlay over the cover.
    QRect overlayRect{8, 6, 97, 131};
    int titleWidth = 97;
    /// The small covers of a folder, and the first slot's place.
    QSizeF smallCover{36, 51};
    QPointF firstSlot{16, 16};
    int columns = 3;
    /// Between the items of a row, spread so that the rows fill the width.
    double interItemSpacing = 8;
    static constexpr int inset = 10;
    static constexpr int lineSpacing = 3;
};

} // namespace ql
