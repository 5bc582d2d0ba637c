/*
 * Waits here turn the event loop instead of sleeping, so a StallWatch's timer keeps beating while
 * a benchmark waits.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace ql::bench {

void isolate(const QTemporaryDir &home)
{
    qputenv("QUILLANE_HOME", home.filePath("home").toUtf8());
    // Qt reads this when the application object is built, so isolate() must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

bool runUntil(const std::function<bool()> &condition, qint64 patienceMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > patienceMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void idle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    runUntil([&] { return waited.elapsed() >= ms; }, ms + 1000);
}

StallWatch::StallWatch()
{
    // restart() returns the gap just ended and begins the next: beats at 1, 2 and 42 ms leave 40.
    m_beat.callOnTimeout([this] { m_longest = std::max(m_longest, m_sinceBeat.restart()); });
    m_sinceBeat.start();
    m_beat.start(1);
}

} // namespace ql::bench
