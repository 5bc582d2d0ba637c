/*
 * Shows questions and messages as popups: alerts with a row of buttons, and sheets with a column
 * of choices. The public functions build the content and turn the caller's completion into one
 * that takes a button index. An answer closes the popup and passes on the index. exclusiveAlert
 * and actionSheet keep a second question of the same kind from opening while one is up; plain
 * messages are outside that rule.
 */
#include "Shell/Dialogs/ViewUtils.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/Popup.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace ql {

namespace {

constexpr auto confirmText = "确定";
constexpr auto cancelText = "取消";
constexpr int alertWidth = 280;
constexpr int alertPadding = 20;
constexpr int widestSheet = 480;
constexpr int sheetGap = 8;
constexpr int buttonHeight = 50;
constexpr double dimming = 0.4;

/// Keeps the buttons within the window, however much a server has to say.
constexpr qsizetype longestMessage = 300;

/// Each is set from its showing until its answer.
QPointer<Popup> exclusiveAlert;
QPointer<Popup> actionSheet;

Button *dialogButton(const QString &title, const QColor &color, std::function<void()> action)
{
    auto *button = new Button(localized(title));
    button->setFontSize(16);
    button->setFixedHeight(buttonHeight);
    button->setCornerRadius(Look::cardRadius);
    button->setColor(color);
    button->setColors(Button::State::Pressed, {color, Look::pressed});
    button->onClick(std::move(action));
    return button;
}

Label *centredText(const QString &text, int fontSize, const QColor &color)
{
    auto *label = new Label(localized(text), fontSize, color);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QBoxLayout *tightBox(QBoxLayout::Direction direction, QWidget *parent = nullptr)
{
    auto *box = new QBoxLayout(direction, parent);
    box->setContentsMargins({});
    box->setSpacing(0);
    return box;
}

// What an Alert shows, read once while it is built. An empty title gets no label, and a field goes
// below the message.
struct AlertContent
{
    QString title;
    QString message;
    /// The first also answers Esc, and the last Return.
    QStringList buttons;
    // Joins the alert's layout and takes the focus; null when no text is asked for.
    TextField *field = nullptr;
};

// A card with text above a row of buttons, answered by the index of a button. It leaves onMaskTap
// unset, so a tap on the dimmed area does not answer it.
class Alert : public Popup
{
public:
    // m_lastIndex has to be set before buttonRow() reads it. A single button has index 0, which is
    // also the last, so it answers both Esc and Return.
    Alert(const AlertContent &content, ViewUtils::IndexCompletion completion)
        : Popup(new Card, {.level = Level::Alert, .durationMs = 160, .dimming = dimming})
        , m_completion(std::move(completion))
        , m_lastIndex(int(content.buttons.size()) - 1)
    {
        view()->setFixedWidth(alertWidth);
        QBoxLayout *column = tightBox(QBoxLayout::TopToBottom, view());
        column->addLayout(body(content));
        column->addWidget(new Hairline);
        column->addLayout(buttonRow(content.buttons));

        onEscape = [this] { answer(0); };
        // The covered height becomes the bottom inset, so the card is placed again in the space
        // above the keyboard.
        followKeyboard(this, [this](int coveredHeight) { setBottomInset(coveredHeight); });
        if (content.field)
            content.field->setFocus();
    }

private:
    static QLayout *body(const AlertContent &content)
    {
        auto *column = new QVBoxLayout;
        column->setContentsMargins(alertPadding, alertPadding + 4, alertPadding, alertPadding);
        column->setSpacing(10);
        if (!content.title.isEmpty()) {
            Label *title = centredText(content.title, 17, Look::text);
            title->setBold();
            column->addWidget(title);
        }
        // A message of 300 UTF-16 units is shown whole; one of 301 becomes its first 300 and an
        // ellipsis.
        const bool isLong = content.message.size() > longestMessage;
        // Without a title the message is the main text and takes the main text's colour.
        column->addWidget(
            centredText(isLong ? content.message.left(longestMessage) + "…" : content.message, 15,
                        content.title.isEmpty() ? Look::text : Look::secondaryText));
        if (content.field)
            column->addWidget(content.field);
        return column;
    }

    // Equal stretches give the buttons equal shares of the width. The last one has the accent
    // colour, and so does a button that stands alone.
    QLayout *buttonRow(const QStringList &titles)
    {
        const QColor accent = QLAppThemeManager::shareManager().colorForText();
        QBoxLayout *row = tightBox(QBoxLayout::LeftToRight);
        for (int index = 0; index <= m_lastIndex; ++index) {
            if (index > 0)
                row->addWidget(new Hairline(Qt::Vertical));
            const QColor color = index == m_lastIndex ? accent : Look::secondaryText;
            row->addWidget(dialogButton(titles.at(index), color, [this, index] { answer(index); }),
                           1);
        }
        return row;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Key_Enter is the one on the numeric keypad. Other keys are left to Popup.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            answer(m_lastIndex);
        else
            Popup::keyPressEvent(event);
    }

    void answer(int index)
    {
        // The popup can still be there while it animates away, so another click or key may arrive;
        // this keeps the completion to one call.
        if (isClosing())
            return;
        close();
        if (m_completion)
            m_completion(index);
        // An alert from showAlertWithMessage() is not recorded in exclusiveAlert, and answering it
        // must leave another alert's entry alone.
        if (exclusiveAlert == this)
            exclusiveAlert.clear();
    }

    ViewUtils::IndexCompletion m_completion;
    int m_lastIndex;
};

// Builds one card of rows. Row n reports firstIndex + n, so the choices and the separate cancel
// card share one numbering.
QWidget *sheetGroup(const QStringList &titles, int firstIndex, const QColor &color,
                    const ViewUtils::IndexCompletion &choose)
{
    auto *card = new Card;
    QBoxLayout *column = tightBox(QBoxLayout::TopToBottom, card);
    for (int row = 0; row < titles.size(); ++row) {
        if (row > 0)
            column->addWidget(new Hairline);
        // The capture copies the function that choose refers to, so the button still has it after
        // the caller's local is gone.
        column->addWidget(dialogButton(titles.at(row), color, [=] { choose(firstIndex + row); }));
    }
    return card;
}

} // namespace

void ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(const QStringList &titles,
                                                                   const QObject *presenter,
                                                                   IndexCompletion completion,
                                                                   SheetRows rows)
{
    // With no titles, or with a sheet already up, nothing is shown and the completion is not
    // called.
    if (titles.isEmpty() || actionSheet)
        return;

    // report is tied to the presenter's lifetime. isWanted is taken from the completion itself,
    // before it is wrapped, and tells whether the caller passed one.
    const IndexCompletion choose = [report = whileAlive(presenter, completion),
                                    isWanted = completion != nullptr](int index) {
        // The first answer clears actionSheet, so a second tap while the sheet is leaving stops
        // here.
        if (!actionSheet)
            return;
        actionSheet->close();
        // Cleared before the report, so the completion can open another sheet at once.
        actionSheet.clear();
        if (isWanted)
            report(index);
    };
    // Cancel takes the index after the last title: three titles are 0 to 2, and cancel is 3.
    const int cancelIndex = int(titles.size());

    auto *sheet = new QWidget;
    sheet->setMaximumWidth(widestSheet);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(sheetGap, 0, sheetGap, sheetGap);
    column->setSpacing(sheetGap);
    QWidget *choices = sheetGroup(titles, 0, Look::text, choose);
    column->addWidget(choices);
    column->addWidget(sheetGroup({cancelText}, cancelIndex, Look::secondaryText, choose));

    // Without the top bit the sheet is not centred vertically but rests at the bottom, the side it
    // also slides in from. spansWidth asks for the full width, which the sheet's maximum then
    // limits: a window 1000 wide gives 480, one 360 wide gives 360. For SheetRows::Buy presses are
    // held until the sheet has arrived, and the choices are marked as spending while the cancel
    // card is not.
    actionSheet = new Popup(sheet, {.level = Overlay::Level::Alert,
                                    .alignment = ViewUtilsDirectionCenter & ~ViewUtilsDirectionTop,
                                    .side = ViewUtilsDirectionBottom,
                                    .dimming = dimming,
                                    .spansWidth = true,
                                    .holdsPressesUntilShown = rows == SheetRows::Buy,
                                    .spends = rows == SheetRows::Buy ? choices : nullptr});
    // Popup::goBack() falls back on this handler while onEscape is unset, so going back cancels
    // too.
    actionSheet->onMaskTap = [choose, cancelIndex] { choose(cancelIndex); };
}

void ViewUtils::showAlertWithMessage(const QString &message)
{
    // Not recorded in exclusiveAlert, so it appears even over another alert. It has no completion,
    // and answer() just closes it.
    new Alert({.message = message, .buttons = {confirmText}}, {});
}

void ViewUtils::showAlertWithMessageConfirmBlock(const QString &message, AlertCompletion completion)
{
    showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        message, confirmText, cancelText, {}, std::move(completion));
}

void ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
    const QString &message, const QString &confirmTitle, const QString &cancelTitle,
    const QString &title, AlertCompletion completion)
{
    // A request with no message, or made while another question is up, is dropped without calling
    // the completion.
    if (message.isEmpty() || exclusiveAlert)
        return;
    QStringList buttons{cancelTitle, confirmTitle};
    // An empty title means that the button is left out. With a confirm title alone, index 0
    // reports Confirm; with both titles, 0 reports Cancel and 1 reports Confirm.
    buttons.removeAll(QString());
    // The cancel button, when there is one, comes first.
    const bool hasCancel = !cancelTitle.isEmpty();
    const auto report = [hasCancel, completion = std::move(completion)](int index) {
        if (completion)
            completion(hasCancel && index == 0 ? AlertButton::Cancel : AlertButton::Confirm);
    };
    exclusiveAlert = new Alert({title, message, buttons}, report);
}

void ViewUtils::showAlertWithOneTextFieldWithMessageConfirmBlock(
    const QString &message, std::function<void(const QString &)> completion)
{
    // Checked before the field is made, since a field without an alert would have no owner.
    if (exclusiveAlert)
        return;
    auto *field = new TextField;
    // Index 1 is the confirm button and passes the text on; cancelling reports nothing.
    const auto report = [field, completion = std::move(completion)](int index) {
        if (index == 1 && completion)
            completion(field->text());
    };
    exclusiveAlert = new Alert({{}, message, {cancelText, confirmText}, field}, report);
}

} // namespace ql
