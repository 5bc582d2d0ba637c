#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

class QTemporaryDir;

namespace ql::bench {

/// Points the program at a home of its own in the folder, offscreen and without a session bus, so
/// that nothing of the user's own is read or changed.
void isolate(const QTemporaryDir &home);

/// Runs the event loop until the condition holds; false if it never does within the patience,
/// which only keeps a program that hangs from running for ever.
bool runUntil(const std::function<bool()> &condition, qint64 patienceMs = 600'000);

/// Lets the loop run a while, so that what a change set going ends.
void idle(int ms);

/// The longest gap between two turns of the event loop while it lives.
class StallWatch
{
public:
    StallWatch();

    /// Includes the wait that is running now.
    qint64 longestMs() const { return std::max(m_longest, m_sinceBeat.elapsed()); }

private:
    QTimer m_beat;
    QElapsedTimer m_sinceBeat;
    qint64 m_longest = 0;
};

} // namespace ql::bench
