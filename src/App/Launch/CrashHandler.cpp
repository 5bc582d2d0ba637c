/*
 * Records an uncaught exception on either way out: in the terminate handler, or in runGuarded()
 * when it leaves the program function.
 */
#include "App/Launch/CrashHandler.h"

#include "Foundation/Device/COCrashTool.h"

#include <cstdlib>
#include <exception>

namespace ql {

namespace {

std::terminate_handler previousHandler = nullptr;

void recordCurrentException()
{
    const LoggerManager::UncaughtException record =
        COCrashTool::handlerCarsh(std::current_exception());
    qCritical("Uncaught exception %s: %s", qUtf8Printable(record.name),
              qUtf8Printable(record.reason));
    LoggerManager::logCrash(record);
}

} // namespace

void QLUncaughtExceptionHandler()
{
    recordCurrentException();
    if (previousHandler)
        previousHandler();
    // A terminate handler must not return, so this ends the process when there is no earlier
    // handler or it comes back.
    std::abort();
}

void installCrashHandler()
{
    // Without this check a second call would store the handler as its own predecessor, and it
    // would call itself endlessly.
    if (std::get_terminate() != QLUncaughtExceptionHandler)
        previousHandler = std::set_terminate(QLUncaughtExceptionHandler);
}

int runGuarded(const std::function<int()> &program)
{
    try {
        return program();
    } catch (...) {
        // Has to run inside the catch block, where std::current_exception() still gives the caught
        // exception.
        recordCurrentException();
        return EXIT_FAILURE;
    }
}

} // namespace ql
