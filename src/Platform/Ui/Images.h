#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;

/// Pictures by name: our own drawings in resources/images, and the icons of resources/icons.txt.
/// They are rendered for the screen's pixel ratio and cached. Main thread only.
namespace ql::Images {

bool exists(const QString &name);

/// The picture fitted into `size`, or at its own size. A valid `tint` paints its shape in that
/// colour; an icon without one is black.
QPixmap named(const QString &name, QSize size = {}, const QColor &tint = {});

/// Draws the picture fitted into the middle of the rectangle.
void draw(QPainter &painter, const QRectF &rect, const QString &name, const QColor &tint = {});

/// The picture's shape in one colour.
QPixmap imageWithTintColor(QPixmap picture, const QColor &color);

} // namespace ql::Images
