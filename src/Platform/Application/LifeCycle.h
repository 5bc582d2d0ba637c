#pragma once

#include "Platform/Core/NotificationCenter.h"

class QWidget;

namespace ql {

/// The window lost the focus. Also posted on the way to the background and to the end.
inline constexpr NotificationName
    kApplicationWillResignActiveNotification("kApplicationWillResignActiveNotification");

/// The window has the focus again.
inline constexpr NotificationName
    kApplicationDidBecomeActiveNotification("kApplicationDidBecomeActiveNotification");

/// The window was minimised.
inline constexpr NotificationName
    kApplicationDidEnterBackgroundNotification("kApplicationDidEnterBackgroundNotification");

/// The window was restored.
inline constexpr NotificationName
    kApplicationWillEnterForegroundNotification("kApplicationWillEnterForegroundNotification");

/// The process is about to end. The screens still exist and the work queues are drained
/// afterwards, but the event loop does not run again.
inline constexpr NotificationName
    kApplicationWillTerminateNotification("kApplicationWillTerminateNotification");

enum class ApplicationState { Active, Inactive, Background };

/// How near the application is to the user. Main thread only.
namespace LifeCycle {

ApplicationState state();

/// Passes through the states in between and posts the notification of each step.
void moveTo(ApplicationState state);

/// Resigns, announces the end and waits for everything that is being saved.
void terminate();

/// Whether terminate() has begun, so that queued network work is skipped and a request under way
/// gives up. Safe on any thread.
bool hasBegunTerminating();

/// From now on the state follows the window's focus and whether it is minimised.
void follow(QWidget &window);

/// From now on SIGTERM, SIGINT and SIGHUP leave the event loop with status 0.
void quitOnTerminationSignals();

} // namespace LifeCycle

} // namespace ql
