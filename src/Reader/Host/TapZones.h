#pragma once

#include <QPointF>
#include <QSizeF>

namespace ql {

enum class TapZone { PreviousPage, Menu, NextPage };

/// The menu has the middle ninth of the page. The left third turns back, and so does the top of the
/// middle one.
TapZone tapZoneAt(QPointF point, QSizeF page);

} // namespace ql
