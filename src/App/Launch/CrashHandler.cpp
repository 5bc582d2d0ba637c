#include "App/Launch/CrashHandler.h"

#include "Foundation/Log/LoggerManager.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <memory>
#include <typeinfo>

namespace ql {

namespace {

constexpr int deepestCallStack = 64;

std::terminate_handler previousHandler = nullptr;

QStringList callStack()
{
    std::array<void *, deepestCallStack> frames{};
    const int count = backtrace(frames.data(), deepestCallStack);
    const std::unique_ptr<char *[], decltype(&std::free)> names(
        backtrace_symbols(frames.data(), count), &std::free);
    return names ? QStringList(names.get(), names.get() + count) : QStringList();
}

void recordCurrentException()
{
    LoggerManager::UncaughtException record{
        .name = "unknown", .reason = {}, .callStack = callStack()};
    try {
        if (const std::exception_ptr exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::exception &exception) {
        record.name = typeid(exception).name();
        record.reason = exception.what();
    } catch (...) {
        record.reason = "Not a standard exception";
    }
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
    std::abort();
}

void installCrashHandler()
{
    if (std::get_terminate() != QLUncaughtExceptionHandler)
        previousHandler = std::set_terminate(QLUncaughtExceptionHandler);
}

int runGuarded(const std::function<int()> &program)
{
    try {
        return program();
    } catch (...) {
        recordCurrentException();
        return EXIT_FAILURE;
    }
}

} // namespace ql
