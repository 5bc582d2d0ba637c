/*
 * Recolours a Button by changing single parts of the colours it keeps for each state. The public
 * styles go through change(), which reads one state's set, alters one part and stores the set
 * again. Parts and states that a style leaves out keep what the button had, so styles applied in
 * turn add up.
 */
#include "Shell/Extensions/ButtonStyles.h"

#include "Platform/Ui/Button.h"
#include "Shell/Extensions/Colors.h"

namespace ql {

namespace {

constexpr QColor orange = colorWithRGBHex(0xF6681C);
constexpr QColor pressedGray = colorWithRGBHex(0xB8B8B8);

// The part is a pointer to member, so one helper serves both backgrounds and title colours. The
// state's whole set is read first because setColors() takes a complete set.
void change(Button &button, Button::State state, QColor Button::Colors::*part, const QColor &color)
{
    Button::Colors colors = button.colors(state);
    colors.*part = color;
    button.setColors(state, colors);
}

} // namespace

void setBtnNormalColorWithHighlightColor(Button &button, const QColor &normal,
                                         const QColor &pressed)
{
    change(button, Button::State::Normal, &Button::Colors::background, normal);
    change(button, Button::State::Pressed, &Button::Colors::background, pressed);
}

void setBtnStyleWhite(Button &button)
{
    setBtnNormalColorWithHighlightColor(button, Qt::white, pressedGray);
}

void setBtnStyleBlue(Button &button)
{
    button.setColor(Qt::white);
    setBtnNormalColorWithHighlightColor(button, colorWithRGBHex(0x0FC6DC),
                                        colorWithRGBHex(0x0D9EB0));
}

void setBtnStyleOrange(Button &button)
{
    button.setColor(Qt::white);
    setBtnNormalColorWithHighlightColor(button, orange, colorWithRGBHex(0x9F4312));
}

void setBtnTilteStyleGray(Button &button)
{
    change(button, Button::State::Pressed, &Button::Colors::foreground, pressedGray);
}

void setBtnTitltStyleOrange(Button &button)
{
    button.setColor(Qt::black);
    change(button, Button::State::Pressed, &Button::Colors::foreground, orange);
    change(button, Button::State::Selected, &Button::Colors::foreground, orange);
}

} // namespace ql
