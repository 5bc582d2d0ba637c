/*
 * Puts a prompt screen into an overlay of its own and fades the two in and out together. Showing
 * records the prompt and its identifier; hiding looks the prompt up, reaches the overlay as its
 * parent and starts the fade. The recorded pointer alone decides whether another prompt may show,
 * so it is cleared before the fade, and an old and a new overlay can overlap for a moment.
 */
#include "Shell/Dialogs/PromptShowTool.h"

#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Overlay.h"

namespace ql {

namespace {

constexpr int fadeMs = 160;

class PromptOverlay : public Overlay
{
public:
    explicit PromptOverlay(Screen *prompt)
        : Overlay(Level::Prompt)
        , m_prompt(prompt)
    {
        // Gives the overlay ownership of the prompt, and lets the hide call find the overlay again
        // through parentWidget().
        prompt->setParent(this);
        prompt->setGeometry(rect());
        setFocusProxy(prompt);
    }

    void open()
    {
        m_prompt->beginAppearing();
        m_prompt->show();
        m_prompt->endTransition();
        setOpacity(this, 0);
        fadeTo(this, 1, fadeMs);
    }

    void fadeAway()
    {
        letInputThrough();
        m_prompt->markLeaving();
        m_prompt->beginDisappearing();
        m_prompt->endTransition();
        fadeTo(this, 0, fadeMs, [this] { remove(); });
    }

    void goBack() override { m_prompt->goBack(); }

private:
    void resizeEvent(QResizeEvent *) override { m_prompt->resize(size()); }

    Screen *m_prompt;
};

} // namespace

PromptShowTool &PromptShowTool::shareTool()
{
    static PromptShowTool tool;
    return tool;
}

bool PromptShowTool::showPromptViewControllerInContainerWithIdentifier(Screen *prompt,
                                                                       const QString &identifier)
{
    if (!canShowPromptNow()) {
        // A repeated request for the prompt that is already showing is refused too, but must not
        // delete it.
        if (prompt != m_prompt)
            prompt->deleteLater();
        return false;
    }
    m_prompt = prompt;
    m_identifier = identifier;
    (new PromptOverlay(prompt))->open();
    return true;
}

bool PromptShowTool::hidePromptViewControllerWithIdentifier(const QString &identifier)
{
    Screen *prompt = promptVCWithIdentifier(identifier);
    if (!prompt)
        return false;
    m_prompt.clear();
    // The cast relies on the prompt still having the PromptOverlay that the show call gave it as
    // parent.
    static_cast<PromptOverlay *>(prompt->parentWidget())->fadeAway();
    return true;
}

Screen *PromptShowTool::promptVCWithIdentifier(const QString &identifier) const
{
    // The identifier outlives its prompt, but the pointer is null by then, so a stale identifier
    // finds nothing.
    return identifier == m_identifier ? m_prompt.data() : nullptr;
}

} // namespace ql
