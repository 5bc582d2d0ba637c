#pragma once

#include "Platform/Ui/Screen.h"

#include <QPointer>
#include <QString>

namespace ql {

/// Shows one prompt at a time over the whole window, under an identifier by which it is hidden
/// again. A prompt is a screen with a translucent background; Esc calls its goBack().
class PromptShowTool
{
public:
    static PromptShowTool &shareTool();

    /// Takes the prompt over. While another is showing it is deleted unseen, which gives false.
    bool showPromptViewControllerInContainerWithIdentifier(Screen *prompt,
                                                           const QString &identifier);

    /// The prompt fades and is then deleted. The next can be shown at once.
    bool hidePromptViewControllerWithIdentifier(const QString &identifier);

    Screen *promptVCWithIdentifier(const QString &identifier) const;
    bool canShowPromptNow() const { return m_prompt.isNull(); }

private:
    PromptShowTool() = default;

    QPointer<Screen> m_prompt;
    QString m_identifier;
};

} // namespace ql
