#pragma once

#include <functional>

namespace ql {

/// Records the exception that is ending the process in the error log, and passes it on to the
/// handler that was installed before.
void QLUncaughtExceptionHandler();

/// Further calls do nothing.
void installCrashHandler();

/// Gives the program's status. An exception that escapes from it is recorded and is a failure.
int runGuarded(const std::function<int()> &program);

} // namespace ql
