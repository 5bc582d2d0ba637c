/*
 * Sorts a point on the page into one of three zones by comparing it with the page's thirds.
 */
#include "Reader/Host/TapZones.h"

#include <QRectF>

namespace ql {

TapZone tapZoneAt(QPointF point, QSizeF page)
{
    const QRectF middle(QPointF(page.width() / 3, page.height() / 3), page / 3);
    if (middle.contains(point))
        return TapZone::Menu;
    // On a 300 by 600 page, (150, 100) lies in the top quarter and turns back, while (150, 180)
    // and (150, 500) turn forward.
    const bool isTop = point.y() <= page.height() / 4;
    return point.x() <= (isTop ? middle.right() : middle.left()) ? TapZone::PreviousPage
                                                                 : TapZone::NextPage;
}

} // namespace ql
