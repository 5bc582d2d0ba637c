/*
 * Holds one current page, discards the one it replaces and keeps the current page as large as the
 * container.
 */
#include "PageEngine/Containers/SinglePageContainer.h"

#include "PageEngine/Pages/BookPageVC.h"

#include <utility>

namespace ql {

void SinglePageContainer::setViewController(BookPageVC *page)
{
    // Setting the current page again must stop here, or the page just taken in would be discarded
    // as the one before.
    if (!page || page == m_current)
        return;
    if (BookPageVC *before = exchangeCurrent(page))
        discard(before);
    emit currentPageChanged();
}

QList<BookPageVC *> SinglePageContainer::viewControllers() const
{
    return m_current ? QList{m_current} : QList<BookPageVC *>();
}

void SinglePageContainer::resizeEvent(QResizeEvent *)
{
    for (BookPageVC *page : viewControllers())
        page->setGeometry(rect());
}

BookPageVC *SinglePageContainer::exchangeCurrent(BookPageVC *page)
{
    adopt(page, this);
    return std::exchange(m_current, page);
}

} // namespace ql
