#pragma once

#include <QColor>
#include <QSize>

/// The colours of the reader's menus, which are dark by day and by night.
namespace ql::MenuLook {

inline constexpr QColor background(0x28, 0x28, 0x28);
inline constexpr QColor line(0x40, 0x40, 0x40);
inline constexpr QColor title(0xEE, 0xEE, 0xEE);
inline constexpr QColor caption(0xA8, 0xA8, 0xAC);

/// The menu's top bar: its height, the slot of each button and the bar's inset at either end.
inline constexpr int navBarHeight = 48;
inline constexpr QSize navSlotSize(51, 40);
inline constexpr int navBarInset = 4;

/// The application theme's colour, or a light grey where that would vanish on the background.
QColor accent();

} // namespace ql::MenuLook
