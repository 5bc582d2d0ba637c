/*
 * Single-line and multi-line inputs that paint their own background behind Qt's text. Both make
 * the stock base colour transparent, so that what is painted beneath shows through. In the
 * single-line field, arrange() places the clear button and the accessory and sets the text margins
 * around them and the icon. It runs again when the text, focus, size, icon or accessory changes.
 */
#include "Shell/Controls/TextInputs.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Shell/Extensions/TextInputHandlers.h"

#include <QEvent>
#include <QPainter>

namespace ql {

namespace {

constexpr int inset = 10;
constexpr int iconSize = 16;
constexpr int clearButtonWidth = 32;
constexpr double cornerRadius = 8;
constexpr QColor fill(0x80, 0x80, 0x88, 0x1A);

void makePlain(QWidget *input)
{
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    input->setPalette(palette);
    input->setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace

TextField::TextField(const QString &placeholder, Shape shape, QWidget *parent)
    : QLineEdit(parent)
    , m_shape(shape)
    , m_clearButton(Button::withIcon("clear_text", localized("清除"), this))
{
    makePlain(this);
    setFrame(false);
    setPlaceholderText(placeholder);

    m_clearButton->setImage("clear_text", 14);
    m_clearButton->setColor(Look::disabled);
    m_clearButton->onClick([this] {
        // shouldClear() can refuse. Deleting a selection counts as an edit, so textEdited() is
        // emitted, which clear() would not do.
        if (shouldClear(this)) {
            selectAll();
            del();
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this] { arrange(); });
    arrange();
}

void TextField::setImage(const QString &imageName)
{
    m_imageName = imageName;
    arrange();
}

void TextField::setAccessory(QWidget *accessory)
{
    // The field owns its accessory, so the previous one is deleted here and a caller must not keep
    // using it.
    delete m_accessory;
    m_accessory = accessory;
    accessory->setParent(this);
    // Changing the parent hides a widget, so it has to be shown again.
    accessory->show();
    arrange();
}

void TextField::setTextColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

QSize TextField::sizeHint() const
{
    const int height = m_shape == Shape::Capsule  ? 32
                       : m_shape == Shape::Filled ? 40
                                                  : Look::rowHeight;
    return {QLineEdit::sizeHint().width(), height};
}

bool TextField::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::FocusIn || type == QEvent::FocusOut)
        arrange();
    return handled;
}

void TextField::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_shape == Shape::Filled || m_shape == Shape::Capsule)
        Look::fillRounded(painter, rect(),
                          m_shape == Shape::Capsule ? height() / 2.0 : cornerRadius, fill);
    else if (m_shape == Shape::Underlined)
        Look::drawHairline(painter, rect(), Qt::BottomEdge,
                           hasFocus() ? palette().color(QPalette::Link) : Look::separator);
    if (!m_imageName.isEmpty())
        Images::draw(painter, QRect(inset, 0, iconSize, height()), m_imageName, Look::hintText);
    // QLineEdit opens its own painter on this widget, and two may not be active on it at once. Its
    // text then lies over the fill and the icon.
    painter.end();
    QLineEdit::paintEvent(event);
}

void TextField::arrange()
{
    // The accessory takes its width off the right end first, and the clear button sits before it.
    // In a field 300 wide with an accessory of 60, right is 240, the clear button starts at 208,
    // and the right text margin is 92 with the button or 70 without.
    int right = width();
    if (m_accessory) {
        right -= m_accessory->sizeHint().width();
        m_accessory->setGeometry(right, 0, width() - right, height());
    }
    const bool canClear = hasFocus() && !text().isEmpty() && !isReadOnly();
    m_clearButton->setVisible(canClear);
    m_clearButton->setGeometry(right - clearButtonWidth, 0, clearButtonWidth, height());

    // The text starts at 10 without an icon and at 10 + 16 + 5 = 31 with one.
    const int left = m_imageName.isEmpty() ? inset : inset + iconSize + inset / 2;
    setTextMargins(left, 0, width() - right + (canClear ? clearButtonWidth : inset), 0);
}

TextView::TextView(const QString &placeholder, QWidget *parent)
    : QPlainTextEdit(parent)
{
    makePlain(this);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This shrinks the viewport and leaves a border 10 wide, so the text keeps clear of the
    // rounded corners.
    setViewportMargins(inset, inset, inset, inset);
    viewport()->setAutoFillBackground(false);
    setPlaceholderText(placeholder);
}

bool TextView::event(QEvent *event)
{
    // paintEvent() is the viewport's; the margins around it are painted here.
    if (event->type() == QEvent::Paint) {
        // This painter ends with its block, before the base class handles the event. The viewport
        // is a child widget, so it is painted afterwards, over the fill.
        QPainter painter(this);
        Look::fillRounded(painter, rect(), cornerRadius, fill);
    }
    return QPlainTextEdit::event(event);
}

} // namespace ql
