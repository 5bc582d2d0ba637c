#pragma once

#include "PageEngine/Containers/PXPageViewControllerProtocol.h"

namespace ql {

/// A container that one page fills while nothing moves.
class SinglePageContainer : public PXPageViewControllerProtocol
{
public:
    void setViewController(BookPageVC *page) override;
    QList<BookPageVC *> viewControllers() const override;
    BookPageVC *currentViewController() const override { return m_current; }

protected:
    using PXPageViewControllerProtocol::PXPageViewControllerProtocol;

    void resizeEvent(QResizeEvent *event) override;

    /// Makes the page the current one and returns the one before, which is the caller's to discard.
    BookPageVC *exchangeCurrent(BookPageVC *page);

private:
    BookPageVC *m_current = nullptr;
};

} // namespace ql
