/*
 * Paints a row's title, detail and arrow directly, while an accessory is a real child widget
 * placed by a layout. Whether onClick() has been called decides the arrow, the pressed look and
 * the room left at the far end.
 */
#include "Shell/Controls/FormRow.h"

#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr int rowHeight = 52;
constexpr int arrowSize = 13;
constexpr int gap = 6;

} // namespace

FormRow::FormRow(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void FormRow::setDetail(const QString &detail)
{
    m_detail = detail;
    update();
}

void FormRow::setAccessory(QWidget *accessory)
{
    auto *row = new QHBoxLayout(this);
    // A pressable row keeps its arrow at the far end, after the control.
    const int arrowRoom = m_isPressable ? arrowSize + gap : 0;
    // The room is worked out just once, here, so a later onClick() would not move the control away
    // from the arrow.
    row->setContentsMargins(Look::margin, 0, Look::margin + arrowRoom, 0);
    row->addWidget(accessory, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void FormRow::onClick(std::function<void()> handler)
{
    m_isPressable = true;
    setCursor(Qt::PointingHandCursor);
    // Handlers add up: a second call leaves the first one connected, and both run on a click.
    connect(this, &QAbstractButton::clicked, this, std::move(handler));
}

void FormRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    // A row without a handler is still a button and can be down, but shows no sign of it.
    if (m_isPressable && isDown())
        painter.fillRect(rect(), Look::pressed);
    Look::drawHairline(painter, rect().adjusted(Look::margin, 0, 0, 0));

    QRectF content = rect().adjusted(Look::margin, 0, -Look::margin, 0);
    if (m_isPressable) {
        Images::draw(painter, QRectF(content.right() - arrowSize, 0, arrowSize, height()),
                     "disclosure", Look::hintText);
        content.setRight(content.right() - arrowSize - gap);
    }
    Look::drawElidedText(painter, content, text(), Look::font(16), Look::text);
    // The detail gets only what the title leaves. With a margin of 16 and a title 80 wide, it
    // starts at 112 and is elided if it needs more.
    content.setLeft(content.left() + painter.fontMetrics().horizontalAdvance(text())
                    + Look::margin);
    Look::drawElidedText(painter, content, m_detail, Look::font(14), Look::secondaryText,
                         Qt::AlignRight);
}

} // namespace ql
