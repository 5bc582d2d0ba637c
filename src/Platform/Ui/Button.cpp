/*
 * Draws a button whose colours follow its state, with an icon and a title laid out as one centred
 * block. contentSize() measures that block for both the size hint and the painting, so its gaps
 * must match those in paintContent(). Setters that affect the size also call updateGeometry(), and
 * those that affect only the look call update().
 */
#include "Platform/Ui/Button.h"

#include "Platform/Ui/Images.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int iconGap = 6;
constexpr int stackedIconGap = 3;
constexpr double pressedOpacity = 0.5;
constexpr double disabledOpacity = 0.35;

} // namespace

Button::Button(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    // Checkable so that it can hold the selected state; a click does not toggle it, as
    // nextCheckState() does nothing.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

Button *Button::withIcon(const QString &imageName, const QString &description, QWidget *parent)
{
    auto *button = new Button({}, parent);
    button->setImage(imageName);
    // With the default icon size of 20 this makes a square of 20 + 2 * 12 = 44.
    button->setPadding({12, 12});
    button->setAccessibleName(description);
    return button;
}

void Button::setImage(const QString &imageName, int size, IconPlace place)
{
    m_imageName = imageName;
    // A size of 0 stands for no icon, both in measuring and in painting.
    m_imageSize = imageName.isEmpty() ? 0 : size;
    m_iconPlace = place;
    updateGeometry();
    update();
}

void Button::setColors(State state, const Colors &colors)
{
    m_colors.insert(state, colors);
    update();
}

void Button::setColor(const QColor &foreground)
{
    // Other states take this colour only while they have no entry in m_colors.
    m_colors[State::Normal].foreground = foreground;
    update();
}

void Button::setFontSize(int size)
{
    setFont(Look::font(size));
}

void Button::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void Button::setPadding(QSize padding)
{
    m_padding = padding;
    updateGeometry();
}

void Button::setSelected(bool selected)
{
    setChecked(selected);
}

void Button::onClick(std::function<void()> handler)
{
    // Handlers add up: a second call does not replace the first.
    connect(this, &QAbstractButton::clicked, this, std::move(handler));
}

QSize Button::sizeHint() const
{
    return contentSize() + 2 * m_padding;
}

Button::State Button::state() const
{
    // The order matters: disabled wins over pressed, and pressed over selected.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Pressed;
    return isSelected() ? State::Selected : State::Normal;
}

QSize Button::contentSize() const
{
    const QSize icon(m_imageSize, m_imageSize);
    if (text().isEmpty())
        return icon;

    const QSize title(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
    if (icon.isEmpty())
        return title;
    if (m_iconPlace == IconPlace::AboveTitle)
        return {std::max(icon.width(), title.width()),
                icon.height() + stackedIconGap + title.height()};
    // A 20 pixel icon beside a 60x16 title takes 86x20, or 110x36 with the default padding; above
    // the title it takes 60x39.
    return {icon.width() + iconGap + title.width(), std::max(icon.height(), title.height())};
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);

    // A state without colours of its own dims the resting look.
    State look = state();
    if (!m_colors.contains(look)) {
        if (look == State::Pressed || look == State::Disabled)
            painter.setOpacity(look == State::Pressed ? pressedOpacity : disabledOpacity);
        // state() hides the selection under Pressed and Disabled, so it is asked for again: a
        // selected button that is disabled shows its selected colours at 0.35.
        look = isSelected() && m_colors.contains(State::Selected) ? State::Selected : State::Normal;
    }

    const auto [foreground, background, border] = colors(look);
    Look::fillRounded(painter, rect(), m_cornerRadius, background);
    Look::strokeRounded(painter, rect(), m_cornerRadius, border);
    paintContent(painter, foreground.isValid() ? foreground : palette().color(QPalette::Link));
}

void Button::paintContent(QPainter &painter, const QColor &color) const
{
    // Bounded by the widget, so in a narrow button the title is shortened and does not run past
    // the edge.
    QRectF title({}, contentSize().boundedTo(size()));
    title.moveCenter(QRectF(rect()).center());

    if (m_imageSize > 0) {
        QRectF icon(0, 0, m_imageSize, m_imageSize);
        icon.moveCenter(title.center());
        if (m_iconPlace == IconPlace::AboveTitle) {
            icon.moveTop(title.top());
            title.setTop(icon.bottom() + stackedIconGap);
        } else if (m_iconPlace == IconPlace::BeforeTitle) {
            // The icon takes one end of the block and the title the rest: in a block 86 wide the
            // icon spans 0 to 20 and the title 26 to 86.
            icon.moveLeft(title.left());
            title.setLeft(icon.right() + iconGap);
        } else {
            icon.moveRight(title.right());
            title.setRight(icon.left() - iconGap);
        }
        Images::draw(painter, icon, m_imageName, color);
    }
    Look::drawElidedText(painter, title, text(), font(), color, Qt::AlignHCenter);
}

} // namespace ql
