#pragma once

#include "Platform/Services/TextMessages.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class Label;
class TextView;

/// The composer of a text message, presented over the screen that asks for it: the recipients,
/// the body, which the user may change, and buttons to send and to cancel. It dismisses itself.
class MessageComposeVC : public QLBaseViewController
{
public:
    MessageComposeVC(const QStringList &recipients, const QString &body);

    /// Called once, after the composer has gone.
    std::function<void(MessageComposeResult result)> completion;

    QString body() const;
    void send();
    void cancel();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void finish(MessageComposeResult result);

    const QStringList m_recipients;
    const QString m_initialBody;
    Label *m_recipientsLabel = nullptr;
    TextView *m_bodyView = nullptr;
    Button *m_sendButton = nullptr;
    bool m_isFinished = false;
};

} // namespace ql
