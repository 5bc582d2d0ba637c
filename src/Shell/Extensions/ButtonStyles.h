#pragma once

class QColor;

// Fixed looks for a button, the same in every theme.

namespace ql {

class Button;

/// Sets the backgrounds and keeps the title colours.
void setBtnNormalColorWithHighlightColor(Button &button, const QColor &normal,
                                         const QColor &pressed);

void setBtnStyleWhite(Button &button);

/// These two also make the title white.
void setBtnStyleBlue(Button &button);
void setBtnStyleOrange(Button &button);

/// The title turns grey while pressed.
void setBtnTilteStyleGray(Button &button);

/// A black title that turns orange while pressed or selected.
void setBtnTitltStyleOrange(Button &button);

} // namespace ql
