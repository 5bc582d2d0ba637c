#pragma once

class QWidget;

namespace ql {

/// Before leaving is hidden: gives the focus that it holds to heir. Hiding the focused widget
/// would pass the focus down the tab chain, and a web page that gets it by tab rings its first
/// link as if the reader had tabbed there.
void handFocusOver(const QWidget *leaving, QWidget *heir);

} // namespace ql
