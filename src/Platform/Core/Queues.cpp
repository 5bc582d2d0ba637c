#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <mutex>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace ql {

namespace {

struct LiveQueues
{
    std::mutex mutex;
    QList<WorkQueue *> queues;
};

LiveQueues &liveQueues()
{
    static LiveQueues live;
    return live;
}

/// Linux gives each thread a niceness of its own, which Qt's thread priorities leave alone under
/// the normal policy. A few steps above the process's own are enough for the main thread to win
/// a core from this one, and too few to starve it.
void lowerThisThread()
{
#ifdef Q_OS_LINUX
    constexpr int steps = 5;
    const pid_t thread = gettid();
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, id_t(thread));
    if (errno == 0)
        setpriority(PRIO_PROCESS, id_t(thread), niceness + steps);
#endif
}

} // namespace

bool isMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

void postToMainThread(Task task)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

void releaseInTurns(std::vector<std::shared_ptr<const void>> references)
{
    // About a millisecond of destructors of the largest records.
    constexpr std::size_t slice = 100;
    if (references.empty())
        return;
    const std::size_t kept = references.size() > slice ? references.size() - slice : 0;
    references.resize(kept);
    if (kept > 0)
        postToMainThread(
            [rest = std::move(references)]() mutable { releaseInTurns(std::move(rest)); });
}

WorkQueue::WorkQueue(const QString &name, int threadCount, Priority priority)
    : m_pool(std::make_unique<QThreadPool>())
    , m_priority(priority)
{
    m_pool->setObjectName(name);
    m_pool->setMaxThreadCount(threadCount);
    // A new thread starts with cold font caches, so an idle one is kept.
    m_pool->setExpiryTimeout(-1);

    const std::scoped_lock lock(liveQueues().mutex);
    liveQueues().queues.append(this);
}

WorkQueue::~WorkQueue()
{
    const std::scoped_lock lock(liveQueues().mutex);
    liveQueues().queues.removeOne(this);
}

WorkQueue &WorkQueue::background()
{
    static WorkQueue queue("background", std::max(4, QThread::idealThreadCount()));
    return queue;
}

void WorkQueue::run(Task task)
{
    if (m_priority == Priority::Normal) {
        m_pool->start(std::move(task));
        return;
    }
    m_pool->start([task = std::move(task)] {
        // A pool's threads run only its own tasks.
        thread_local const bool isLowered = (lowerThisThread(), true);
        (void)isLowered;
        task();
    });
}

void WorkQueue::drain()
{
    m_pool->waitForDone();
}

void waitForBackgroundWork()
{
    const auto snapshot = [] {
        const std::scoped_lock lock(liveQueues().mutex);
        return liveQueues().queues;
    };
    // Twice, since a task may hand work to a queue that was drained before its own.
    for (int pass = 0; pass < 2; ++pass) {
        for (WorkQueue *queue : snapshot())
            queue->drain();
    }
}

} // namespace ql
