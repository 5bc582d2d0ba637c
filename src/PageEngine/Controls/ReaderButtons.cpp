/*
 * Gives the buttons of the reader's menus their dark look by setting the colours of Button for
 * each state. A derived constructor runs after its base's, so the bordered button simply
 * overwrites the colours that the simple one has set.
 */
#include "PageEngine/Controls/ReaderButtons.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"

namespace ql {

namespace {

constexpr QColor disabledTitle(0x44, 0x44, 0x44);
constexpr QColor disabledBorder(0x22, 0x22, 0x22);
constexpr QSize cellSize(60, 30);

// Leaves the disabled state alone: the simple and the bordered button set it themselves, and the
// pop-up row keeps what Button has.
void setDarkColors(Button &button, const QColor &border)
{
    button.setColors(Button::State::Normal, {Qt::white, MenuLook::background, border});
    button.setColors(Button::State::Pressed, {Qt::white, Qt::black, border});
    button.setColors(Button::State::Selected, {Qt::white, Qt::black, border});
}

} // namespace

QLReaderSimpleBtn::QLReaderSimpleBtn(const QString &title, QWidget *parent)
    : Button(title, parent)
{
    setCornerRadius(5);
    setFontSize(11);
    setDarkColors(*this, Qt::transparent);
    setColors(State::Disabled, {disabledTitle, MenuLook::background});
}

QLReaderSimpleBtn *QLReaderSimpleBtn::withIcon(const QString &imageName, const QString &description)
{
    // Made without a parent, so the caller has to give it one or delete it.
    auto *button = new QLReaderSimpleBtn;
    button->setImage(imageName);
    button->setAccessibleName(description);
    return button;
}

QLReaderWhiteBorderBtn::QLReaderWhiteBorderBtn(const QString &title, QWidget *parent)
    : QLReaderSimpleBtn(title, parent)
{
    setDarkColors(*this, MenuLook::line);
    setColors(State::Disabled, {disabledTitle, MenuLook::background, disabledBorder});
}

QLReaderPopupBtn::QLReaderPopupBtn(const QString &title, QWidget *parent)
    : Button(title, parent)
{
    setFontSize(15);
    setDarkColors(*this, Qt::transparent);
}

QLReaderMenuCell::QLReaderMenuCell(QWidget *parent)
    : QLReaderWhiteBorderBtn({}, parent)
{
    setFixedSize(cellSize);
    // The block is looked up at each click, so it can be set or changed after construction, and an
    // empty one is skipped.
    onClick([this] {
        // A copy, since the block may replace itself.
        if (const auto block = clickBlock)
            block();
    });
}

void QLReaderMenuCell::setTitle(const QString &title)
{
    setText(localized(title));
}

} // namespace ql
