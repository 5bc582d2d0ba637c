/*
 * Paints a settings row as one of three kinds and leaves clicked() to report its use. A new cell
 * is a button; showSwitch() and showChoice() change the kind, and paintEvent() branches on it. The
 * row shows the state handed to it and reads no setting itself.
 */
#include "Reader/Settings/QLReaderSettingTableCell.h"

#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Switch.h"

#include <QBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr int rowHeight = 52;
constexpr int arrowSize = 13;
constexpr QColor enabledText(0x99, 0x99, 0x99);
constexpr QColor disabledText(0xCF, 0xCF, 0xCF);

} // namespace

QLReaderSettingTableCell::QLReaderSettingTableCell(const QString &title)
{
    setText(title);
    setFixedHeight(rowHeight);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void QLReaderSettingTableCell::showSwitch(bool isOn)
{
    m_kind = Kind::Switch;

    // The whole row is the switch's target.
    auto *selectionSwitch = new Switch(isOn);
    // The child lets the mouse through, so the row gets the press and emits clicked(), which then
    // flips the switch. The switch flips without looking at the stored setting.
    selectionSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, selectionSwitch, &Switch::toggle);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Look::margin, 0, Look::margin, 0);
    row->addWidget(selectionSwitch, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void QLReaderSettingTableCell::showChoice(const QString &current)
{
    m_kind = Kind::Choice;
    m_choice = current;
    update();
}

void QLReaderSettingTableCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    if (isDown())
        painter.fillRect(rect(), Look::pressed);

    const QFont font = Look::font(16);
    const QRect content = rect().adjusted(Look::margin, 0, -Look::margin, 0);
    // A button has neither hairline nor arrow, so it is done here.
    if (m_kind == Kind::Button) {
        Look::drawElidedText(painter, content, text(), font, palette().color(QPalette::Link),
                             Qt::AlignHCenter);
        return;
    }

    const QColor color = isEnabled() ? enabledText : disabledText;
    Look::drawHairline(painter, rect().adjusted(Look::margin, 0, 0, 0));
    Look::drawElidedText(painter, content, text(), font, color);
    if (m_kind == Kind::Choice) {
        // With content.right() at 284 the arrow starts at 271, and the choice's text ends at 265,
        // six pixels short of it.
        const QRect arrow(content.right() - arrowSize, 0, arrowSize, height());
        Images::draw(painter, arrow, "disclosure", color);
        Look::drawElidedText(painter, content.adjusted(0, 0, -arrowSize - 6, 0), m_choice,
                             Look::font(14), color, Qt::AlignRight);
    }
}

} // namespace ql
