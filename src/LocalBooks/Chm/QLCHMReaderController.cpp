/*
 * Puts one web page view into the container on entry and forwards the menu's home, previous and
 * next requests to it; before entry, or once that view is destroyed, those requests do nothing.
 */
#include "LocalBooks/Chm/QLCHMReaderController.h"

#include "LocalBooks/Chm/CHMWebVC.h"

namespace ql {

void QLCHMReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>)
{
    if (!pageViewController())
        return;
    auto *page = makePage<CHMWebVC>(book());
    page->webView().onTap = [this](QPointF) { showReaderMenu(); };
    m_chmWeb = page;
    pageViewController()->setViewController(page);
}

void QLCHMReaderController::goHomePage()
{
    if (m_chmWeb)
        m_chmWeb->goHomePage();
}

void QLCHMReaderController::goPrevPage()
{
    if (m_chmWeb)
        m_chmWeb->goPrevPage();
}

void QLCHMReaderController::goNextPage()
{
    if (m_chmWeb)
        m_chmWeb->goNextPage();
}

} // namespace ql
