#include "Support/Test.h"

#include "Platform/Core/Home.h"

#include <QProcess>
#include <QThread>

#include <cstdio>

namespace ql::test {

namespace {

constexpr auto childMarker = "QUILLANE_TEST_CHILD";
constexpr int childTimeLimitMs = 120'000;
constexpr char stepMark = '\x06';

QMap<QString, TestFactory> &registry()
{
    static QMap<QString, TestFactory> tests;
    return tests;
}

} // namespace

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
    environment.insert(childMarker, "1");
    environment.insert("QUILLANE_HOME", home);
    return environment;
}

bool isChildProcess()
{
    return qEnvironmentVariableIsSet(childMarker);
}

bool runInChildProcess(const QString &function, const QString &home)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment(home.isEmpty() ? Home::path() : home));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QCoreApplication::arguments().at(1), function});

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
    child.start(QCoreApplication::applicationFilePath(),
                {QCoreApplication::arguments().at(1), function});

    QByteArray reports;
    while (reports.count(stepMark) < steps && child.waitForReadyRead(childTimeLimitMs))
        reports += child.readAll();
    const bool reported = reports.count(stepMark) >= steps;
    if (reported)
        QThread::usleep(static_cast<unsigned long>(delay.count()));
    child.kill();
    child.waitForFinished();
    return reported;
}

void reportStep()
{
    std::fputc(stepMark, stderr);
    std::fflush(stderr);
}

} // namespace ql::test
