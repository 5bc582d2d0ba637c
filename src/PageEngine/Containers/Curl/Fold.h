#pragma once

#include <QPointF>
#include <QSizeF>

#include <optional>

namespace ql {

/// The shape of a turning sheet. It lies flat up to a straight line, rolls half way around a
/// cylinder that rests on that line, and goes on flat, face down, above itself.
struct Fold
{
    /// The fold that moves a point of the sheet's right edge by `pull`, or as nearly so as the
    /// binding at the left edge allows. Nothing while the sheet lies flat.
    static std::optional<Fold> of(QSizeF sheet, QPointF grip, QPointF pull);

    /// Of a point from the line: negative on the flat side.
    qreal distanceOf(QPointF point) const { return QPointF::dotProduct(point, normal) - offset; }

    /// A unit vector across the line, toward the lifted side. It always points to the right.
    QPointF normal;
    qreal offset = 0;
    qreal radius = 0;
};

} // namespace ql
