#include "Account/Forms/FieldBox.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr QColor normalBorder(0xE1, 0xE1, 0xE1);
constexpr QColor errorBorder(0xFF, 0x00, 0x00);
constexpr QColor boxFill(0xFA, 0xFA, 0xFB);
constexpr int boxHeight = 48;
constexpr int captionWidth = 64;
constexpr int buttonHeight = 44;
constexpr int formTop = 32;
constexpr int formBottom = 24;
constexpr int formSpacing = 12;
constexpr int buttonGap = 20;

/// A pill as wide as the form, coloured again from the accent whenever the theme changes.
Button *makeAccentButton(const QString &title, void (*colour)(Button &, const QColor &accent))
{
    auto *button = new Button(title);
    button->setFixedHeight(buttonHeight);
    button->setFontSize(17);
    button->setCornerRadius(buttonHeight / 2.0);
    followTheme(button, [button, colour] {
        colour(*button, QLAppThemeManager::shareManager().colorForButton());
    });
    return button;
}

} // namespace

FieldBox::FieldBox(const QString &caption, const QString &placeholder, Input input, QWidget *parent)
    : QWidget(parent)
    , m_caption(new Label(caption, 15, Look::text))
    , m_field(new TextField(placeholder, TextField::Shape::Bare))
{
    setFixedHeight(boxHeight);
    m_caption->setFixedWidth(captionWidth);
    if (input == Input::Password)
        m_field->setEchoMode(QLineEdit::Password);
    if (input != Input::Text)
        m_field->setInputMethodHints(input == Input::Email ? Qt::ImhEmailCharactersOnly
                                                           : Qt::ImhHiddenText);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Look::margin, 0, 4, 0);
    row->setSpacing(8);
    row->addWidget(m_caption);
    row->addWidget(m_field, 1);
}

QString FieldBox::text() const
{
    return m_field->text();
}

void FieldBox::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void FieldBox::setErrorShown(bool shown)
{
    m_isErrorShown = shown;
    update();
}

void FieldBox::setAccessory(QWidget *accessory)
{
    static_cast<QHBoxLayout *>(layout())->addWidget(accessory);
}

void FieldBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Look::fillRounded(painter, rect(), m_cornerRadius, boxFill);
    const QColor border = m_isErrorShown        ? errorBorder
                          : m_field->hasFocus() ? QLAppThemeManager::shareManager().colorForButton()
                                                : normalBorder;
    Look::strokeRounded(painter, rect(), m_cornerRadius, border);
}

Button *makePrimaryButton(const QString &title)
{
    return makeAccentButton(title, [](Button &button, const QColor &accent) {
        button.setColors(Button::State::Normal, {Qt::white, accent});
        button.setColors(Button::State::Pressed, {Qt::white, accent.darker(115)});
    });
}

Button *makeSecondaryButton(const QString &title)
{
    return makeAccentButton(title, [](Button &button, const QColor &accent) {
        button.setColors(Button::State::Normal, {accent, Qt::transparent, accent});
        button.setColors(Button::State::Pressed, {accent, Look::withAlpha(accent, 0.12), accent});
    });
}

Button *makeLinkButton(const QString &title)
{
    auto *button = new Button(title);
    button->setFontSize(14);
    button->setPadding({4, 6});
    button->setColor(Look::secondaryText);
    return button;
}

void setUpFormColumn(QVBoxLayout *column)
{
    column->setContentsMargins(Look::margin * 2, formTop, Look::margin * 2, formBottom);
    column->setSpacing(formSpacing);
}

void endFormColumn(QVBoxLayout *column, Button *button)
{
    column->addSpacing(buttonGap);
    column->addWidget(button);
    column->addStretch();
}

void clearErrorsOnEditing(const QList<FieldBox *> &boxes)
{
    for (FieldBox *box : boxes) {
        const auto clearAll = [boxes] {
            for (FieldBox *each : boxes)
                each->setErrorShown(false);
        };
        QObject::connect(box->field(), &QLineEdit::textEdited, box, clearAll);
        QObject::connect(qApp, &QApplication::focusChanged, box,
                         [box, clearAll](QWidget *, QWidget *focus) {
                             box->update();
                             if (focus == box->field())
                                 clearAll();
                         });
    }
}

} // namespace ql
