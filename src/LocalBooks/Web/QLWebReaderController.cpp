#include "LocalBooks/Web/QLWebReaderController.h"

#include "LocalBooks/Web/CustomWeb.h"
#include "Platform/Ui/NavigationController.h"

namespace ql {

void QLWebReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>)
{
    if (!pageViewController())
        return;
    auto *page = makePage<WebReaderVC>(book());
    page->onTap = [this] { showReaderMenu(); };
    // The browser goes above the reader, whose bar's back button returns to the book.
    page->onWebLink = [this](const QUrl &url) {
        if (!bookReaderVC())
            return;
        if (NavigationController *stack = bookReaderVC()->readerScreen().navigationController())
            stack->push(std::make_unique<CustomWeb>(url));
    };
    m_webReader = page;
    pageViewController()->setViewController(page);
}

} // namespace ql
