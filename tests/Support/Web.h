#pragma once

#include <QVariant>

/// Looks into and clicks the page of the web view that is on show.
namespace ql::test {

QVariant evaluateInPage(const QString &script);

/// Waits until the loaded page holds the text and has been drawn.
[[nodiscard]] bool waitForPageText(const QString &text);

/// Clicks, with the real pointer, the innermost element that holds the text.
[[nodiscard]] bool clickPageText(const QString &text);

} // namespace ql::test
