#pragma once

#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class TextField;

inline constexpr auto kQLAlertVCIdentifier = "kQLAlertVCIdentifier";

/// The themed alert, with a message or a text field. It hides itself before it reports, so the
/// completion can show the next prompt.
class QLAlertViewController : public QLBaseViewController
{
public:
    enum class Type { Message = 0, TextInput = 1 };

    /// The text is that of the field, and null otherwise.
    using Completion = std::function<void(bool confirmed, const QString &text)>;

    /// The texts are given in Simplified Chinese. Without a cancel title there is one button.
    static QLAlertViewController *
    alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
        const QString &title, const QString &message, const QString &confirmTitle,
        const QString &cancelTitle, Type type, Completion completion);

    /// Hands the alert to PromptShowTool under its identifier.
    bool showAsPrompt();

    bool goBack() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLAlertViewController() = default;

    QWidget *makePanel();
    QWidget *makeContent();
    QLayout *makeButtons();
    void registerKeyBoardNotification();
    void handleCancelAction();
    void handleConfirmAction();
    void finish(bool confirmed, const QString &text);

    QString m_alertTitle;
    QString m_message;
    QString m_confirmBtnTitle;
    QString m_cancelBtnTitle;
    Type m_alertType = Type::Message;
    Completion m_completion;
    TextField *m_textField = nullptr;
};

} // namespace ql
