/*
 * Turns a caught exception into a record by rethrowing it inside a try block and sorting it by
 * type.
 */
#include "Foundation/Device/COCrashTool.h"

#include <array>
#include <cstdlib>
#include <execinfo.h>
#include <memory>
#include <typeinfo>

namespace ql::COCrashTool {

namespace {

constexpr int deepestCallStack = 64;

QStringList callStack()
{
    std::array<void *, deepestCallStack> frames{};
    const int count = backtrace(frames.data(), deepestCallStack);
    // backtrace_symbols() returns a single allocated block, so one free() releases the names too;
    // the list copies them first.
    const std::unique_ptr<char *[], decltype(&std::free)> names(
        backtrace_symbols(frames.data(), count), &std::free);
    return names ? QStringList(names.get(), names.get() + count) : QStringList();
}

} // namespace

LoggerManager::UncaughtException handlerCarsh(const std::exception_ptr &exception)
{
    LoggerManager::UncaughtException record{
        .name = "unknown", .reason = {}, .callStack = callStack()};
    try {
        // Rethrowing a null pointer is undefined; without an exception the record keeps "unknown"
        // and an empty reason.
        if (exception)
            std::rethrow_exception(exception);
    } catch (const std::exception &thrown) {
        record.name = typeid(thrown).name();
        record.reason = thrown.what();
    } catch (...) {
        record.reason = "Not a standard exception";
    }
    return record;
}

} // namespace ql::COCrashTool
