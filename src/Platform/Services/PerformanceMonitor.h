#pragma once

/// Reports the steps of the launch and every stall of the main thread to the logging category
/// "quillane.performance". It is silent, and costs nothing, unless that category is switched on:
/// QT_LOGGING_RULES=quillane.performance.info=true. Main thread only.
namespace ql::PerformanceMonitor {

/// Call it first of all: times count from here.
void start();

/// Reports that the step is reached.
void mark(const char *step);

/// Needs the application object.
void watchMainThread();

} // namespace ql::PerformanceMonitor
