/*
 * Runs a message composer: a navigation bar with cancel and send, a line of recipients and an
 * editable body. send() and cancel() both lead to finish(), which accepts the first outcome,
 * dismisses the composer and then calls completion. The label and the body get fixed heights, and
 * their width is set again on each layout pass.
 */
#include "Shell/Dialogs/MessageComposeVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationBar.h"
#include "Shell/Controls/TextInputs.h"

namespace ql {

namespace {

constexpr int margin = 16;
constexpr int recipientsHeight = 44;
constexpr int bodyHeight = 160;
/// The bar of a message composer is red, as the operator's is.
constexpr QColor barColor(0xE5, 0x3A, 0x3A);

} // namespace

MessageComposeVC::MessageComposeVC(const QStringList &recipients, const QString &body)
    : m_recipients(recipients)
    , m_initialBody(body)
{}

void MessageComposeVC::viewDidLoad()
{
    auto *cancelButton = new Button(localized("取消"));
    cancelButton->setColor(Qt::white);
    cancelButton->onClick([this] { cancel(); });
    m_sendButton = new Button(localized("发送"));
    m_sendButton->setColor(Qt::white);
    m_sendButton->onClick([this] { send(); });
    navigationBar()->setLeftItems({cancelButton});
    navigationBar()->setRightItems({m_sendButton});
    navigationBar()->setColors(barColor, Qt::white);

    m_recipientsLabel = new Label(localized("收件人：") + m_recipients.join(QStringLiteral("、")),
                                  15, Look::text, view());
    m_bodyView = new TextView({}, view());
    m_bodyView->setPlainText(m_initialBody);
    QLBaseViewController::viewDidLoad();
}

void MessageComposeVC::viewDidLayoutSubviews()
{
    // A margin comes off both sides: a view 375 wide leaves 343.
    const int width = view()->width() - 2 * margin;
    m_recipientsLabel->setGeometry(margin, 0, width, recipientsHeight);
    m_bodyView->setGeometry(margin, recipientsHeight, width, bodyHeight);
}

QString MessageComposeVC::body() const
{
    // The text view exists once viewDidLoad() has run; until then the body is the one passed in.
    return m_bodyView ? m_bodyView->toPlainText() : m_initialBody;
}

void MessageComposeVC::send()
{
    if (m_isFinished)
        return;
    // Needs viewDidLoad() to have run, since m_sendButton is null before it. The button is not
    // enabled again, because any result ends the composer.
    m_sendButton->setEnabled(false);
    // The callback uses this composer, so it is tied to the composer's lifetime.
    TextMessages::send(m_recipients, body(),
                       whileAlive(this, [this](MessageComposeResult result) { finish(result); }));
}

void MessageComposeVC::cancel()
{
    finish(MessageComposeResult::Cancelled);
}

void MessageComposeVC::finish(MessageComposeResult result)
{
    // The first call sets the flag and later ones return, so a result that comes after cancel() is
    // not reported.
    if (std::exchange(m_isFinished, true))
        return;
    // The callback holds copies of completion and result instead of this, so it does not depend on
    // the composer still existing after the dismissal.
    dismiss(Animated::Yes, [completion = completion, result] {
        if (completion)
            completion(result);
    });
}

} // namespace ql
