/*
 * Builds the hidden error page whose button runs the caller's retry. The button keeps that
 * function and may call it repeatedly, so whatever it captures has to live as long as the page.
 */
#include "WebStore/NetSource/EnginePage.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Theme/ThemedControls.h"

namespace ql::EnginePage {

EmptyStateView *makeErrorPage(QWidget *parent, std::function<void()> retry)
{
    auto *page = new EmptyStateView(localized("网页加载失败"), parent, "web_erroricon");
    // It stands over what the page that failed left behind.
    Look::setBackground(page, Look::surface);
    auto *button = new QLThemeButtonBordered(localized("重新加载"));
    button->onClick(std::move(retry));
    page->addButton(button);
    page->hide();
    return page;
}

} // namespace ql::EnginePage
