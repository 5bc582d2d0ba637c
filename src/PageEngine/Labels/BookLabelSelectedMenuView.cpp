/*
 * Builds the floating menu of a selection, a row of text buttons above a row of colour dots. Each
 * button made in the constructor passes through report(), which ties its click to onAction and
 * files it under its choice, so one callback and one map serve both rows. The dots are kept in a
 * list as well, where the index is the colour type, and setCurrentColorType() moves the ring by
 * that index.
 */
#include "PageEngine/Labels/BookLabelSelectedMenuView.h"

#include "Foundation/Annotations/BookLabelColor.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr QColor bubble(0x2C, 0x2C, 0x2E, 0xF2);
constexpr QColor buttonText(0xF2, 0xF2, 0xF7);
constexpr QColor ring(0xFF, 0xFF, 0xFF);
constexpr int radius = 8;
constexpr int dot = 22;

} // namespace

BookLabelSelectedMenuView::BookLabelSelectedMenuView(HighLightType kind, int colorType,
                                                     QWidget *parent)
    : QWidget(parent)
{
    Gesture::shield(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(4);

    auto *texts = new QHBoxLayout;
    texts->setSpacing(0);
    // Mark and Delete share the first place in the row, so the map holds one of them and
    // buttonOfAction() returns null for the other.
    const bool isStored = kind == HighLightType::Stored;
    texts->addWidget(addTextButton(isStored ? "删除" : "标注",
                                   isStored ? LabelMenuAction::Delete : LabelMenuAction::Mark));
    texts->addWidget(addTextButton("笔记", LabelMenuAction::Note));
    texts->addWidget(addTextButton("复制", LabelMenuAction::Copy));
    texts->addWidget(addTextButton("分享", LabelMenuAction::Share));
    column->addLayout(texts);

    auto *colors = new QHBoxLayout;
    colors->setSpacing(12);
    colors->addStretch();
    for (int type = 0; type < labelMenuColourCount; ++type) {
        auto *button = new Button({}, this);
        QColor color = BookLabelColor::bookLabelDayColorForType(type).color;
        // Full opacity keeps the dark bubble from showing through the dot, whatever alpha the
        // highlight colour has.
        color.setAlpha(255);
        button->setColors(Button::State::Normal, {.background = color});
        button->setColors(Button::State::Selected, {.background = color, .border = ring});
        // Half of the 22 unit side is a radius of 11, which turns the square button into a circle.
        button->setCornerRadius(dot / 2.0);
        button->setFixedSize(dot, dot);
        button->setAccessibleName(QString("颜色%1").arg(type + 1));
        report(LabelMenuColour{type}, button);
        m_colorButtons.append(button);
        colors->addWidget(button);
    }
    colors->addStretch();
    column->addLayout(colors);
    setCurrentColorType(colorType);
    adjustSize();
}

Button *BookLabelSelectedMenuView::addTextButton(const QString &title, LabelMenuAction action)
{
    auto *button = new Button(localized(title), this);
    button->setFontSize(14);
    button->setColors(Button::State::Normal, {.foreground = buttonText});
    button->setColors(Button::State::Pressed,
                      {.foreground = buttonText, .background = Look::withAlpha(Qt::white, 0.12)});
    button->setPadding({14, 8});
    button->setCornerRadius(4);
    report(action, button);
    return button;
}

void BookLabelSelectedMenuView::report(LabelMenuChoice choice, Button *button)
{
    // onAction is read at the click, not here, so the owner may set it after construction. While
    // it is unset a press does nothing.
    button->onClick([this, choice] {
        if (onAction)
            onAction(choice);
    });
    // Mark has the value 0, as the first colour type has, yet they stay separate keys, because a
    // variant compares which alternative it holds before it compares the values.
    m_buttons.emplace(choice, button);
}

void BookLabelSelectedMenuView::setCurrentColorType(int colorType)
{
    // Every dot is set, so the old ring goes as the new one appears. A type outside 0 to 4, such
    // as 7, leaves no dot ringed.
    for (int type = 0; type < m_colorButtons.size(); ++type)
        m_colorButtons[type]->setSelected(type == colorType);
}

Button *BookLabelSelectedMenuView::buttonOfAction(LabelMenuChoice choice) const
{
    const auto found = m_buttons.find(choice);
    return found == m_buttons.end() ? nullptr : found->second;
}

void BookLabelSelectedMenuView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubble);
    painter.drawRoundedRect(rect(), radius, radius);
}

} // namespace ql
