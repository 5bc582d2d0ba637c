/*
 * Keeps one application state and announces its changes. Window events reach moveTo() through
 * WindowFollower, and moveTo() is built from step(), which changes the state and posts only when
 * the expected state is the current one. Termination signals merely leave the event loop;
 * terminate() is a separate call that announces the end and waits for the work queues.
 */
#include "Platform/Application/LifeCycle.h"

#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <sys/eventfd.h>

namespace ql::LifeCycle {

namespace {

ApplicationState currentState = ApplicationState::Active;
int terminationEvent = -1;

void step(ApplicationState from, ApplicationState to, NotificationName announcement)
{
    if (currentState != from)
        return;
    // Set before posting, since observers run inside post() on the main thread and may ask
    // state().
    currentState = to;
    NotificationCenter::post(announcement);
}

class WindowFollower : public QObject
{
public:
    explicit WindowFollower(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returns false here and below, so the window still handles its own events.
        if (event->type() != QEvent::ActivationChange && event->type() != QEvent::WindowStateChange)
            return false;
        if (m_window.isMinimized())
            moveTo(ApplicationState::Background);
        else if (m_window.isActiveWindow())
            moveTo(ApplicationState::Active);
        else
            moveTo(ApplicationState::Inactive);
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

ApplicationState state()
{
    return currentState;
}

// Steps that do not apply do nothing, so the order alone gives the path. Active to Background
// posts resign, then background; Background to Active posts foreground, then active. Asking for
// the current state posts nothing.
void moveTo(ApplicationState state)
{
    using enum ApplicationState;
    if (state != Active)
        step(Active, Inactive, kApplicationWillResignActiveNotification);
    if (state == Background)
        step(Inactive, Background, kApplicationDidEnterBackgroundNotification);
    else
        step(Background, Inactive, kApplicationWillEnterForegroundNotification);
    if (state == Active)
        step(Inactive, Active, kApplicationDidBecomeActiveNotification);
}

namespace {

std::atomic_bool terminating = false;

} // namespace

bool hasBegunTerminating()
{
    return terminating;
}

void terminate()
{
    // Set first, so that observers and queued work already see it during the steps below.
    terminating = true;
    step(ApplicationState::Active, ApplicationState::Inactive,
         kApplicationWillResignActiveNotification);
    NotificationCenter::post(kApplicationWillTerminateNotification);
    // Comes last, so that saves which observers queue in response to the notification are waited
    // for too.
    waitForBackgroundWork();
}

void follow(QWidget &window)
{
    static QPointer<WindowFollower> follower;
    // Leaves one follower at a time. The pointer is null at first and again once a followed window
    // has destroyed its child.
    delete follower;
    follower = new WindowFollower(window);
}

void quitOnTerminationSignals()
{
    // A signal handler may do next to nothing, so it only wakes the event loop.
    terminationEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (terminationEvent < 0)
        return;
    auto *notifier = new QSocketNotifier(terminationEvent, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        // The count is never read, so the descriptor stays readable and would activate the
        // notifier again and again.
        notifier->setEnabled(false);
        QCoreApplication::exit(0);
    });

    struct sigaction action = {};
    action.sa_handler = [](int) { eventfd_write(terminationEvent, 1); };
    // Lets interrupted system calls resume where the system allows it, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
}

} // namespace ql::LifeCycle
