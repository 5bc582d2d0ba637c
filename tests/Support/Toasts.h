#pragma once

#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Ui.h"

#include <QElapsedTimer>

namespace ql::test {

/// Collects the toasts and prompts shown during its life, which a slow test could miss on screen.
class ToastLog : public QObject
{
public:
    ToastLog()
    {
        m_clock.start();
        NotificationCenter::observe(kToastShownNotification, this,
                                    [this](const Notification &shown) {
                                        texts.append(shown.object.toString());
                                        m_times.append(m_clock.elapsed());
                                    });
    }

    /// When the toast of that index was shown, in milliseconds after the log began.
    qint64 shownAfter(qsizetype index) const { return m_times.value(index, -1); }

    /// Waits for a toast that contains the text.
    [[nodiscard]] bool waitFor(const QString &text) const
    {
        return waitUntil([&] { return !texts.filter(text).isEmpty(); });
    }

    QStringList texts;

private:
    QElapsedTimer m_clock;
    QList<qint64> m_times;
};

} // namespace ql::test
