#pragma once

#include <QImage>

namespace ql {

class Theme;

/// The theme's paper at the given size: its colour, or its picture. Small sizes suit a menu tile.
QImage pageBackground(const Theme &theme, QSize size, qreal pixelRatio);

} // namespace ql
