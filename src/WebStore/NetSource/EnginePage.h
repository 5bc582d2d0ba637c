#pragma once

#include <functional>

class QWidget;

namespace ql {

class EmptyStateView;

/// What the screens that show a search engine's page share: how long a page may take, the error
/// page that stands in for one that did not come, and its retry.
namespace EnginePage {

/// A page that has not come by then is taken for one that cannot be reached.
inline constexpr int timeoutMs = 15'000;

/// "网页加载失败" with a button that calls `retry`; hidden until shown.
EmptyStateView *makeErrorPage(QWidget *parent, std::function<void()> retry);

} // namespace EnginePage

} // namespace ql
