/*
 * Logs launch steps and main-thread stalls, both timed by one clock that start() sets going.
 */
#include "Platform/Services/PerformanceMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>

#include <utility>

namespace ql::PerformanceMonitor {

namespace {

Q_LOGGING_CATEGORY(performance, "quillane.performance", QtWarningMsg)

constexpr int heartbeatMs = 10;
constexpr int stallMs = 50;

QElapsedTimer sinceStart;

} // namespace

void start()
{
    sinceStart.start();
}

void mark(const char *step)
{
    // Marks made before start() are dropped, since the clock has no origin yet.
    if (sinceStart.isValid())
        qCInfo(performance, "%s at %lld ms", step, sinceStart.elapsed());
}

void watchMainThread()
{
    if (!performance().isInfoEnabled())
        return;

    auto *heartbeat = new QTimer(qApp);
    heartbeat->callOnTimeout([lastBeat = sinceStart.elapsed()]() mutable {
        const qint64 now = sinceStart.elapsed();
        // The timer can't fire while the thread is busy: beats at 100 ms and 180 ms leave a gap of
        // 80, which is over 50 and is reported.
        if (const qint64 gap = now - std::exchange(lastBeat, now); gap > stallMs)
            qCInfo(performance, "main thread stalled for %lld ms at %lld ms", gap, now);
    });
    heartbeat->start(heartbeatMs);
}

} // namespace ql::PerformanceMonitor
