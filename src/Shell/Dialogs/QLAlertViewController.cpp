/*
 * Builds an alert as a card with a title bar, a message or a text field, and one or two buttons,
 * and reports how it was answered. The factory stores the texts and the type, and viewDidLoad()
 * builds the card from them, so they must be set before the view loads. The buttons, Return and
 * goBack() all end in finish(), which hides the prompt and then calls the completion.
 */
#include "Shell/Dialogs/QLAlertViewController.h"

#include "Foundation/Text/STTransformer.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Theme/ThemedControls.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace ql {

namespace {

constexpr int buttonRowWidth = 226;
constexpr int padding = 24;
// 226 plus 24 on either side gives 274, so the message and the button row exactly fill the card
// between its paddings.
constexpr int panelWidth = buttonRowWidth + 2 * padding;
constexpr int titleHeight = 44;
constexpr int cornerRadius = 5;
constexpr int gapAboveKeyboard = 35;

} // namespace

QLAlertViewController *
QLAlertViewController::alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
    const QString &title, const QString &message, const QString &confirmTitle,
    const QString &cancelTitle, Type type, Completion completion)
{
    auto *alert = new QLAlertViewController;
    alert->m_alertTitle = title;
    alert->m_message = message;
    alert->m_confirmBtnTitle = confirmTitle;
    alert->m_cancelBtnTitle = cancelTitle;
    alert->m_alertType = type;
    alert->m_completion = std::move(completion);
    return alert;
}

bool QLAlertViewController::showAsPrompt()
{
    // If another prompt is up, this alert is deleted and its completion is not called, so a caller
    // must not touch the alert after getting false.
    return PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
        this, kQLAlertVCIdentifier);
}

bool QLAlertViewController::goBack()
{
    // Without a cancel button there is no answer for going back to give, so the alert stays up and
    // the call counts as not handled.
    if (m_cancelBtnTitle.isEmpty())
        return false;
    handleCancelAction();
    return true;
}

void QLAlertViewController::viewDidLoad()
{
    setBackgroundColor(Look::scrim);
    (new QVBoxLayout(view()))->addWidget(makePanel(), 0, Qt::AlignCenter);
    // makePanel() has set m_textField by now if the type asks for a field, so this test has to
    // come after it.
    if (m_textField)
        registerKeyBoardNotification();
    QLBaseViewController::viewDidLoad();
}

void QLAlertViewController::viewDidAppear()
{
    if (m_textField)
        m_textField->setFocus();
}

void QLAlertViewController::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        handleConfirmAction();
    else
        QLBaseViewController::keyPressEvent(event);
}

QWidget *QLAlertViewController::makePanel()
{
    auto *title = new QLThemeLabelFilled(localized(m_alertTitle));
    title->setTopCornerRadius(cornerRadius);
    title->setFixedHeight(titleHeight);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(padding, padding, padding, padding);
    body->setSpacing(padding);
    body->addWidget(makeContent());
    body->addLayout(makeButtons());

    auto *panel = new Card(nullptr, Look::surface, cornerRadius + 1);
    panel->setFixedWidth(panelWidth);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(title);
    column->addLayout(body);
    return panel;
}

QWidget *QLAlertViewController::makeContent()
{
    // Any type but Message gets a field, and m_message is then not shown. A null m_textField is
    // what tells the other methods that there is no field to focus, read or keep clear of the
    // keyboard.
    if (m_alertType != Type::Message) {
        m_textField = new TextField;
        return m_textField;
    }
    auto *message = new Label(localized(m_message));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    // The height of a wrapped label depends on its width, so it is worked out for 226 and both are
    // fixed together.
    message->setFixedSize(buttonRowWidth, message->heightForWidth(buttonRowWidth));
    return message;
}

QLayout *QLAlertViewController::makeButtons()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Look::margin);
    // Where the cancel button is left out, the stretch of the confirm button lets it take the
    // whole row.
    if (!m_cancelBtnTitle.isEmpty()) {
        auto *cancel = new QLThemeButtonBordered(localized(m_cancelBtnTitle));
        cancel->onClick([this] { handleCancelAction(); });
        row->addWidget(cancel, 1);
    }
    auto *confirm = new QLThemeButtonFilled(localized(m_confirmBtnTitle));
    confirm->onClick([this] { handleConfirmAction(); });
    row->addWidget(confirm, 1);
    return row;
}

void QLAlertViewController::registerKeyBoardNotification()
{
    // The layout's first item is the card. With 300 covered, the bottom margin becomes 335 and the
    // card rests on it; once nothing is covered, the margin is 0 and the card returns to the
    // middle.
    followKeyboard(this, [this](int coveredHeight) {
        QLayout *layout = view()->layout();
        const bool isCovered = coveredHeight > 0;
        layout->setContentsMargins(0, 0, 0, isCovered ? coveredHeight + gapAboveKeyboard : 0);
        layout->itemAt(0)->setAlignment(Qt::AlignHCenter
                                        | (isCovered ? Qt::AlignBottom : Qt::AlignVCenter));
    });
}

void QLAlertViewController::handleCancelAction()
{
    finish(false, {});
}

void QLAlertViewController::handleConfirmAction()
{
    finish(true, m_textField ? m_textField->text() : QString());
}

void QLAlertViewController::finish(bool confirmed, const QString &text)
{
    // An answer that comes while the alert is already leaving, such as a second click during the
    // fade, is dropped here.
    if (isLeaving())
        return;
    // The alert outlives this call, as it is deleted only after its fade, so m_completion can
    // still be used below.
    PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(kQLAlertVCIdentifier);
    if (m_completion)
        m_completion(confirmed, text);
}

} // namespace ql
