#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <mutex>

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

WorkQueue::WorkQueue(const QString &name, int threadCount)
    : m_pool(std::make_unique<QThreadPool>())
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
    m_pool->start(std::move(task));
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
