#pragma once

#include <QProcessEnvironment>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ql::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

bool registerTest(const char *className, TestFactory factory);
const QMap<QString, TestFactory> &registeredTests();

/// Whether the modes of files bind a child process. Root passes over them unless it gives up that
/// right, which a test of a read-only folder needs.
enum class FileModes { AsForThisProcess, Binding };

/// Whether a child process run with FileModes::Binding is held to the modes of files: always for
/// another user than root, and for root where the machine lets it give up its right.
bool fileModesCanBind();

/// Runs one function of the current test class in a new process, as after a restart, and tells
/// whether it passed. The process shares this one's home unless `home` names another.
/// The function starts with QL_ONLY_IN_CHILD_PROCESS(), so that the ordinary run passes over it.
[[nodiscard]] bool runInChildProcess(const QString &function, const QString &home = {},
                                     FileModes modes = FileModes::AsForThisProcess);

/// Runs one function of the current test class in a new process, as runInChildProcess() does, on a
/// fresh home that lies on a file system of its own of this many bytes: a nearly full disk that
/// the program really meets. Nothing when this process may not mount one, which takes root.
[[nodiscard]] std::optional<bool> runOnSmallDisk(const QString &function, qint64 bytes);

/// Runs one function of the current test class in a new process on the home, and kills it with
/// SIGKILL once it has reported `steps` steps and `delay` has passed after that. Tells whether it
/// reported them before the kill.
[[nodiscard]] bool killChildProcessAfter(const QString &function, const QString &home, int steps,
                                         std::chrono::microseconds delay);

/// Tells the process that runs this one as a child that a step of its work is done.
void reportStep();

/// The environment in which a test program runs as a child on the given home.
QProcessEnvironment childEnvironment(const QString &home);
bool isChildProcess();

} // namespace ql::test

/// Registers a test class. It is named like its file.
#define QL_TEST(Class)                                                                             \
    [[maybe_unused]] static const bool registered##Class =                                         \
        ql::test::registerTest(#Class, [] { return std::make_unique<Class>(); });

/// Runs the function on a small disk as runOnSmallDisk() does, and passes or fails with it. Skips
/// where this process may not mount one.
#define QL_VERIFY_ON_SMALL_DISK(function, bytes)                                                   \
    do {                                                                                           \
        const std::optional<bool> passed = ql::test::runOnSmallDisk(function, bytes);              \
        if (!passed)                                                                               \
            QSKIP("This process may not mount a small disk");                                      \
        QVERIFY2(*passed, function);                                                               \
    } while (false)

#define QL_ONLY_IN_CHILD_PROCESS()                                                                 \
    do {                                                                                           \
        if (!ql::test::isChildProcess())                                                           \
            QSKIP("Another test runs this in a process of its own");                               \
    } while (false)
