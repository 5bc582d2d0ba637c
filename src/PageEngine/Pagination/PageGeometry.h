#pragma once

#include "PageEngine/Text/TextStyle.h"

/// Where the text stands on a page. Cutting and drawing both take their measures from here.
namespace ql::PageGeometry {

inline constexpr int sideMargin = 25;
/// Of the header and of the footer.
inline constexpr int barHeight = 45;

/// The style that the reader settings and the screen ask for now.
TextStyle currentTextStyle();

} // namespace ql::PageGeometry
