#pragma once

#include "PageEngine/Containers/AnimatedPageContainer.h"

namespace ql {

/// The pages lie side by side, with a gap between them, and move together.
class PXScrollPageViewController : public AnimatedPageContainer
{
public:
    explicit PXScrollPageViewController(QWidget *parent = nullptr);

protected:
    void paintTurn(QPainter &painter, const QImage &earlier, const QImage &later,
                   const TurnPose &pose) override;
    qreal travel() const override;
};

} // namespace ql
