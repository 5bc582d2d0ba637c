#pragma once

#include "PageEngine/Containers/AnimatedPageContainer.h"

#include <QImage>

namespace ql {

/// Turns pages like sheets of paper that are bound at the left edge.
class PXCurlPageViewController : public AnimatedPageContainer
{
public:
    explicit PXCurlPageViewController(QWidget *parent = nullptr);

    bool isDoubleSided() const override { return m_isDoubleSided; }
    void setDoubleSided(bool doubleSided) override { m_isDoubleSided = doubleSided; }

protected:
    void paintTurn(QPainter &painter, const QImage &earlier, const QImage &later,
                   const TurnPose &pose) override;
    TurnPose poseForDrag(TurnDirection direction, const Pan &pan) const override;
    TurnPose poseOnRequest(qreal progress) const override;

    /// The free edge goes from the right of the screen to as far beyond the binding.
    qreal travel() const override { return 2 * width(); }

private:
    bool m_isDoubleSided = false;
    QImage m_frame;
};

} // namespace ql
