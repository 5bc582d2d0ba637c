#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QThreadPool;

namespace ql {

using Task = std::function<void()>;

bool isMainThread();

/// Runs the task in a later turn of the main thread's event loop. Callable from any thread.
void postToMainThread(Task task);

/// Drops the references a slice at a time, in later turns of the main thread's event loop, so
/// that destroying thousands of records at once does not hold up the window. Main thread only.
void releaseInTurns(std::vector<std::shared_ptr<const void>> references);

/// Wraps a main-thread callback so that it does nothing once `receiver` is gone.
template<typename Callback>
auto whileAlive(const QObject *receiver, Callback callback)
{
    return [alive = QPointer<const QObject>(receiver),
            callback = std::move(callback)](auto &&...arguments) {
        if (alive)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

/// Tells a worker that its result is no longer wanted. Copies share one flag.
class CancelToken
{
public:
    void cancel() const { *m_cancelled = true; }
    bool isCancelled() const { return *m_cancelled; }

private:
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
};

/// Runs tasks on threads of its own, starting them in the order given. With one thread, the
/// default, it is a serial queue, and that thread lives as long as the queue.
class WorkQueue
{
public:
    /// Threads that keep several cores busy at once yield to the main thread where the system
    /// lets them, so that a busy machine delays the window less than it delays them.
    enum class Priority { Normal, BelowMainThread };

    explicit WorkQueue(const QString &name, int threadCount = 1,
                       Priority priority = Priority::Normal);
    ~WorkQueue();
    Q_DISABLE_COPY_MOVE(WorkQueue)

    /// The shared pool, for work that needs no order.
    static WorkQueue &background();

    void run(Task task);

    /// Runs `work` on the queue and hands what it returns to `done` on the main thread, unless
    /// `receiver` is gone by then. `work` must own its inputs: it may outlive the caller.
    template<typename Work, typename Done>
    void run(const QObject *receiver, Work work, Done done)
    {
        // Shared, so that what `done` holds is released on the main thread.
        auto reply = std::make_shared<std::optional<Done>>(std::move(done));
        run([alive = QPointer<const QObject>(receiver), work = std::move(work), reply]() mutable {
            auto value = std::make_shared<decltype(invoke(work))>(invoke(work));
            postToMainThread([alive, reply, value] {
                Done finish = *std::exchange(*reply, std::nullopt);
                if (!alive)
                    return;
                if constexpr (std::is_void_v<std::invoke_result_t<Work &>>)
                    finish();
                else
                    finish(std::move(*value));
            });
        });
    }

    /// Blocks until every task given so far has run.
    void drain();

private:
    template<typename Work>
    static auto invoke(Work &work)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
            work();
            return nullptr;
        } else {
            return work();
        }
    }

    std::unique_ptr<QThreadPool> m_pool;
    Priority m_priority;
};

/// Drains every queue. Called before the process ends, so that no save is lost.
void waitForBackgroundWork();

} // namespace ql
