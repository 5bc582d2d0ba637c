/*
 * Chooses the item size from the width, then the column count, then the gap, in that order because
 * the gap is what the first two leave over.
 */
#include "Bookshelf/Grid/GridMetrics.h"

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

/// Below this width three full-size items no longer fit.
constexpr int narrowBelow = 359;
constexpr int wideAbove = 420;
constexpr int columnPitch = 118;

} // namespace

GridMetrics GridMetrics::forWidth(int width)
{
    GridMetrics m;
    m.isNarrow = width < narrowBelow;
    if (m.isNarrow) {
        m.itemSize = {95, 170};
        m.coverRect = {9, 7, 77, 104.5};
        m.coverRadius = 3.5;
        m.overlayRect = {8, 6, 80, 106};
        m.titleWidth = 79;
        m.smallCover = {30.5, 42.5};
        m.firstSlot = {13.5, 12.5};
    }
    // A width of 500 gives 4 columns and a gap of (500 - 20 - 4 * 113) / 3, about 9.3. There are
    // at least 3 columns, so the division below can't be by zero.
    m.columns = width > wideAbove ? std::max(3, width / columnPitch) : 3;
    const double room = width - 2 * inset - m.columns * m.itemSize.width();
    m.interItemSpacing = std::max(0.0, room / (m.columns - 1));
    return m;
}

} // namespace ql
