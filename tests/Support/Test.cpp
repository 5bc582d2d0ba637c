/*
 * Keeps the table of test classes and runs single test functions in child processes of the same
 * program. A child is marked by an environment variable and gets the class name, taken from the
 * running program's own arguments, and a function name. Depending on the call, it runs with the
 * chosen file modes, on a small file system of its own, or until it is killed after a number of
 * reported steps. The first two are judged by how the child ends, the last by mark bytes on
 * standard error.
 */
#include "Support/Test.h"

#include "Platform/Core/Home.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace ql::test {

namespace {

constexpr auto childMarker = "QUILLANE_TEST_CHILD";
constexpr int childTimeLimitMs = 120'000;
constexpr char stepMark = '\x06';

// Built on first use, so registrations during static initialisation work whatever the order of the
// source files.
QMap<QString, TestFactory> &registry()
{
    static QMap<QString, TestFactory> tests;
    return tests;
}

const QStringList rootRightsDropped{"--bounding-set=-dac_override,-dac_read_search,-fowner", "--"};

/// Starts this program on one function of the current test class.
void startChild(QProcess &child, const QString &function, FileModes modes)
{
    QStringList arguments{QCoreApplication::arguments().at(1), function};
    QString program = QCoreApplication::applicationFilePath();
    if (modes == FileModes::Binding && geteuid() == 0) {
        // Without these capabilities root meets the same refusals as anyone else.
        arguments = rootRightsDropped + QStringList{program} + arguments;
        program = "setpriv";
    }
    child.start(program, arguments);
}

/// Mounts a file system of the given size over the folder, in a mount namespace of the command's
/// own, and then runs the rest of the command there.
QStringList onSmallDisk(qint64 bytes, const QString &folder, const QStringList &command)
{
    // The "sh" before the size becomes $0, so $1 is the size and $2 the folder. After the shift,
    // exec puts the command in the shell's place, and its exit status reaches the caller.
    const QString script = R"(mount -t tmpfs -o size="$1" quillane "$2" && shift 2 && exec "$@")";
    return QStringList{"--mount", "--propagation",        "private", "--", "sh", "-c", script,
                       "sh",      QString::number(bytes), folder}
           + command;
}

} // namespace

bool fileModesCanBind()
{
    if (geteuid() != 0)
        return true;
    // Probed once per process. A missing setpriv makes waitForFinished() fail and counts as no.
    static const bool canDrop = [] {
        QProcess probe;
        probe.start("setpriv", rootRightsDropped + QStringList{"true"});
        return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit
               && probe.exitCode() == 0;
    }();
    return canDrop;
}

bool registerTest(const char *className, TestFactory factory)
{
    registry().insert(className, std::move(factory));
    return true;
}

const QMap<QString, TestFactory> &registeredTests()
{
    return registry();
}

QProcessEnvironment childEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // main() sees the marker and skips its isolation, so the home set here stays in force.
    environment.insert(childMarker, "1");
    environment.insert("QUILLANE_HOME", home);
    return environment;
}

bool isChildProcess()
{
    return qEnvironmentVariableIsSet(childMarker);
}

bool runInChildProcess(const QString &function, const QString &home, FileModes modes)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment(home.isEmpty() ? Home::path() : home));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    startChild(child, function, modes);

    const bool ended =
        QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, childTimeLimitMs);
    // UnknownError is the value before any error. A failed start or a crash changes it, so neither
    // can pass on an exit code of 0.
    return ended && child.error() == QProcess::UnknownError && child.exitCode() == 0;
}

std::optional<bool> runOnSmallDisk(const QString &function, qint64 bytes)
{
    static const bool canMount = [] {
        const QTemporaryDir folder;
        QProcess probe;
        probe.start("unshare", onSmallDisk(1 << 20, folder.path(), {"true"}));
        return geteuid() == 0 && probe.waitForFinished()
               && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }();
    if (!canMount)
        return std::nullopt;

    // The mount covers this folder only in the child's namespace, so the parent does not see what
    // the child writes there.
    const QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(childEnvironment(home.path()));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start("unshare", onSmallDisk(bytes, home.path(),
                                       {QCoreApplication::applicationFilePath(),
                                        QCoreApplication::arguments().at(1), function}));
    const bool ended =
        QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, childTimeLimitMs);
    return ended && child.error() == QProcess::UnknownError && child.exitCode() == 0;
}

bool killChildProcessAfter(const QString &function, const QString &home, int steps,
                           std::chrono::microseconds delay)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment(home));
    child.setReadChannel(QProcess::StandardError);
    startChild(child, function, FileModes::AsForThisProcess);

    QByteArray reports;
    // One read may bring several marks, hence the count over everything so far. The limit applies
    // to each wait, and a child that ends early also stops the loop. With steps at 0 nothing is
    // waited for.
    while (reports.count(stepMark) < steps && child.waitForReadyRead(childTimeLimitMs))
        reports += child.readAll();
    const bool reported = reports.count(stepMark) >= steps;
    if (reported)
        QThread::usleep(static_cast<unsigned long>(delay.count()));
    // Gives the child no chance to clean up, and also ends one that never got to its steps.
    child.kill();
    child.waitForFinished();
    return reported;
}

void reportStep()
{
    // The parent times its kill by this byte, so it must leave the process at once.
    std::fputc(stepMark, stderr);
    std::fflush(stderr);
}

} // namespace ql::test
