#pragma once

#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Ui.h"

namespace ql::test {

/// Collects the toasts and prompts shown during its life, which a slow test could miss on screen.
class ToastLog : public QObject
{
public:
    ToastLog()
    {
        NotificationCenter::observe(
            kToastShownNotification, this,
            [this](const Notification &shown) { texts.append(shown.object.toString()); });
    }

    /// Waits for a toast that contains the text.
    [[nodiscard]] bool waitFor(const QString &text) const
    {
        return waitUntil([&] { return !texts.filter(text).isEmpty(); });
    }

    QStringList texts;
};

} // namespace ql::test
