/*
 * Opens a popup card with the quoted words, a field that holds the present note, and buttons to
 * cancel or save. edit() builds the card and hands it to ViewUtils; the result comes back through
 * the callback, called from the save button's handler.
 */
#include "PageEngine/Labels/NoteEditor.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr int cardWidth = 320;
constexpr int fieldHeight = 120;
constexpr int quoteLines = 3;

// Line breaks and runs of spaces shrink to one space before the length is measured. A text of 80
// characters stays whole; one of 81 keeps its first 80 and gets an ellipsis.
QString shortQuote(const QString &quote)
{
    constexpr qsizetype longest = 80;
    const QString line = quote.simplified();
    return line.size() > longest ? line.left(longest) + "…" : line;
}

} // namespace

void NoteEditor::edit(const QString &quote, const QString &note,
                      std::function<void(QString note)> saved)
{
    auto *card = new Card;
    // On a screen too narrow for 320 and two margins, the card shrinks so that both margins
    // remain.
    card->setFixedWidth(std::min(cardWidth, AppWindow::screenSize().width() - 2 * Look::margin));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(12);

    auto *title = new Label(localized("写笔记"), 17);
    title->setBold();
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto *quoted = new Label(localized(shortQuote(quote)), 13, Look::secondaryText);
    quoted->setWordWrap(true);
    // Eighty characters can still wrap to more than three lines, so the height is capped as well
    // and the rest is cut off.
    quoted->setMaximumHeight(quoted->fontMetrics().lineSpacing() * quoteLines);
    column->addWidget(quoted);

    auto *field = new TextView(localized("写下你的想法"));
    field->setPlainText(note);
    field->setFixedHeight(fieldHeight);
    field->setAccessibleName("笔记");
    column->addWidget(field);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new Button(localized("取消"));
    cancel->setColor(Look::secondaryText);
    auto *save = new Button(localized("保存"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);

    cancel->onClick([card] { ViewUtils::hidePopupWithViewWithAnimation(card, Animated::Yes); });
    // The button sits inside the card, so the card and the field still exist when a click arrives.
    // The text is trimmed, so a note of nothing but spaces is reported as empty.
    save->onClick([card, field, saved = std::move(saved)] {
        // Hiding may delete this handler, so what it needs is taken first.
        const QString text = field->toPlainText().trimmed();
        const auto report = saved;
        ViewUtils::hidePopupWithViewWithAnimation(card, Animated::Yes);
        if (report)
            report(text);
    });
    card->adjustSize();
    // The field takes the focus only when the call returns true, so a card that was not put up
    // does not claim the keyboard.
    if (ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
            card, 0, ViewUtilsDirectionCenter, MaskTap::Closes)) {
        field->setFocus();
    }
}

} // namespace ql
