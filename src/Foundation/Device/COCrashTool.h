#pragma once

#include "Foundation/Log/LoggerManager.h"

#include <exception>

namespace ql::COCrashTool {

/// What can be told of the exception: its type, its message and the call stack at this point.
/// It keeps nothing; storing the description is the caller's choice.
LoggerManager::UncaughtException handlerCarsh(const std::exception_ptr &exception);

} // namespace ql::COCrashTool
