#pragma once

#include <QColor>

/// The colours of the reader's menus, which are dark by day and by night.
namespace ql::MenuLook {

inline constexpr QColor background(0x28, 0x28, 0x28);
inline constexpr QColor line(0x40, 0x40, 0x40);
inline constexpr QColor title(0xEE, 0xEE, 0xEE);
inline constexpr QColor caption(0xA8, 0xA8, 0xAC);

/// The application theme's colour, or a light grey where that would vanish on the background.
QColor accent();

} // namespace ql::MenuLook
