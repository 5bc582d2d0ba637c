#include "Platform/Process.h"
#include "Support/Test.h"

#include <QApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ql;

namespace {

/// Keeps a test away from the user's display, session bus and data.
void isolate(const QTemporaryDir &sandbox)
{
    qputenv("QUILLANE_HOME", sandbox.filePath("home").toUtf8());
    qputenv("XDG_RUNTIME_DIR", sandbox.path().toUtf8());
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariable("QUILLANE_TEST_PLATFORM", "offscreen").toUtf8());
}

/// Far longer than any program of ours takes to finish its queued work and end.
constexpr std::chrono::seconds endingLimit(60);
constexpr int endingTooLateStatus = 3;
const int stackSignal = SIGRTMIN;
std::atomic_bool stackWritten = false;

void writeOwnStack(int)
{
    constexpr int depth = 64;
    void *frames[depth];
    backtrace_symbols_fd(frames, backtrace(frames, depth), STDERR_FILENO);
    stackWritten = true;
}

/// Writes the name and the stack of each thread but the calling one, a thread at a time. Plain
/// system calls only, since the program may hang in the middle of taking itself down.
void writeStacksOfOtherThreads()
{
    DIR *const tasks = opendir("/proc/self/task");
    if (!tasks)
        return;
    const pid_t own = gettid();
    while (const dirent *entry = readdir(tasks)) {
        const pid_t thread = pid_t(std::atoi(entry->d_name));
        if (thread <= 0 || thread == own)
            continue;
        char name[64] = "?";
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%d/comm", thread);
        if (FILE *comm = std::fopen(path, "r")) {
            if (std::fgets(name, sizeof name, comm))
                name[std::strcspn(name, "\n")] = 0;
            std::fclose(comm);
        }
        std::fprintf(stderr, "Thread %d (%s):\n", thread, name);
        std::fflush(stderr);
        stackWritten = false;
        if (syscall(SYS_tgkill, getpid(), thread, stackSignal) != 0)
            continue;
        // A thread that blocks the signal writes nothing.
        for (int waited = 0; !stackWritten && waited < 100; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    closedir(tasks);
}

/// A test program that outlives its functions waits for something that never comes, and ctest
/// would only end it at its time limit, saying nothing. So after a while it says what each thread
/// is doing and ends with a failure.
void endIfTheEndHangs()
{
    // The first call may load the unwinder, which a signal handler cannot do.
    void *frame = nullptr;
    (void)backtrace(&frame, 1);
    std::signal(stackSignal, writeOwnStack);
    std::thread([] {
        std::this_thread::sleep_for(endingLimit);
        std::fprintf(stderr, "The program has not ended %lld s after its last test function.\n",
                     static_cast<long long>(endingLimit.count()));
        writeStacksOfOtherThreads();
        std::_Exit(endingTooLateStatus);
    }).detach();
}

} // namespace

int main(int argc, char *argv[])
{
    const test::TestFactory factory = test::registeredTests().value(argc > 1 ? argv[1] : "");
    if (!factory) {
        qCritical("Usage: %s CLASS [FUNCTION…], where CLASS is one of: %s", argv[0],
                  qPrintable(test::registeredTests().keys().join(", ")));
        return 2;
    }

    const QTemporaryDir sandbox;
    if (!test::isChildProcess())
        isolate(sandbox);

    const Process process(argc, argv);

    QStringList arguments = QApplication::arguments();
    arguments.removeAt(1);
    const std::unique_ptr<QObject> test = factory();
    const int status = QTest::qExec(test.get(), arguments);
    endIfTheEndHangs();
    return status;
}
