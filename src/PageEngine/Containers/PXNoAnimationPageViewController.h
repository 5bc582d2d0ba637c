#pragma once

#include "PageEngine/Containers/SinglePageContainer.h"

namespace ql {

/// Changes pages at once. A drag turns one page, the way that it sets out.
class PXNoAnimationPageViewController : public SinglePageContainer
{
public:
    explicit PXNoAnimationPageViewController(QWidget *parent = nullptr);

    void appendViewController(BookPageVC *page) override;
    void insertViewController(BookPageVC *page) override { appendViewController(page); }
};

} // namespace ql
