#pragma once

#include "PageEngine/Containers/AnimatedPageContainer.h"

namespace ql {

/// The earlier page slides off the later one to the left, or back over it, and casts a shadow.
class PXOverLapPageViewController : public AnimatedPageContainer
{
public:
    explicit PXOverLapPageViewController(QWidget *parent = nullptr);

protected:
    void paintTurn(QPainter &painter, const QImage &earlier, const QImage &later,
                   const TurnPose &pose) override;
    bool completesTurn(qreal distance, qreal speed) const override;
};

} // namespace ql
