#include "PageEngine/Containers/Curl/Fold.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ql {

namespace {

using std::numbers::pi;

/// The tangent of the fold's largest tilt from the vertical.
constexpr qreal steepest = 1.4;
/// As a share of the sheet's shorter side.
constexpr qreal largestRadius = 0.085;

Fold unboundFold(QSizeF sheet, QPointF grip, QPointF pull)
{
    const qreal length = std::hypot(pull.x(), pull.y());
    const QPointF normal = -pull / length;
    // The roll opens as the sheet is lifted, and closes again as it is laid down on the far side.
    const qreal wayLeft = std::max(0.0, 2 * sheet.width() + pull.x());
    const qreal full = largestRadius * std::min(sheet.width(), sheet.height());
    const qreal radius = std::max(0.5, full * std::tanh(std::min(length / 5, wayLeft / 3) / full));
    // The paper from the line to the grip goes around the roll and back to the pointer.
    const qreal lineToGrip = (length + pi * radius) / 2;
    return {normal, QPointF::dotProduct(grip, normal) - lineToGrip, radius};
}

bool tearsFromBinding(const Fold &fold, QSizeF sheet)
{
    // At the end of a turn the roll itself passes over the binding.
    const qreal allowed = pi * fold.radius / 2;
    return std::max(fold.distanceOf({0, 0}), fold.distanceOf({0, sheet.height()})) > allowed;
}

} // namespace

std::optional<Fold> Fold::of(QSizeF sheet, QPointF grip, QPointF pull)
{
    if (pull.x() > -0.5)
        return std::nullopt;
    pull.setY(std::clamp(pull.y(), steepest * pull.x(), -steepest * pull.x()));
    if (const Fold fold = unboundFold(sheet, grip, pull); !tearsFromBinding(fold, sheet))
        return fold;

    // A vertical fold never tears, so the steepest one that holds lies between that and this.
    constexpr int bisections = 16;
    qreal holding = 0;
    qreal tearing = pull.y();
    for (int step = 0; step < bisections; ++step) {
        const qreal middle = (holding + tearing) / 2;
        const bool tears = tearsFromBinding(unboundFold(sheet, grip, {pull.x(), middle}), sheet);
        (tears ? tearing : holding) = middle;
    }
    return unboundFold(sheet, grip, {pull.x(), holding});
}

} // namespace ql
