/*
 * Runs two copies of the application at once, each with its own home folder whose settings name a
 * port, and checks that both ports answer. A port is picked by listening on it for a moment, then
 * written to the settings before the program starts. Both programs must then end with status 0
 * when asked to.
 */
#include "Support/Files.h"
#include "Support/Test.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

using namespace ql::test;

namespace {

/// A port that nothing listens on now.
quint16 freePort()
{
    // Port 0 lets the system choose a free port. The probe closes on return, which gives the port
    // back for the program to take.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool answersOn(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

} // namespace

/// The setting that names the port of the server inside the application.
class LocalServerPortTest : public QObject
{
    Q_OBJECT

private slots:
    void twoHomesListenOnThePortsTheyName()
    {
        QList<quint16> ports;
        std::vector<std::unique_ptr<QProcess>> programs;
        // A failed check returns from the method at once, so the guard ends what still runs. It is
        // declared after the list and so runs before the list is destroyed.
        const auto killLeftOvers = qScopeGuard([&programs] {
            for (const auto &program : programs) {
                program->kill();
                program->waitForFinished();
            }
        });
        for (const QString home : {"first", "second"}) {
            const quint16 port = freePort();
            QVERIFY(!answersOn(port));
            writeFile(scratchPath(home) + "/settings.ini",
                      "localServerPort=" + QByteArray::number(port) + '\n');
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QUILLANE_HOME", scratchPath(home));
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            // The process joins the list before it starts, so that the guard covers it even if the
            // start fails.
            auto &program = programs.emplace_back(std::make_unique<QProcess>());
            program->setProcessEnvironment(environment);
            program->start(QCoreApplication::applicationDirPath() + "/quillane");
            QVERIFY(program->waitForStarted());
            ports.append(port);
        }
        for (const quint16 port : ports)
            QVERIFY(QTest::qWaitFor([port] { return answersOn(port); }, 30'000));
        for (const auto &program : programs) {
            program->terminate();
            QVERIFY(program->waitForFinished(30'000));
            QCOMPARE(program->exitCode(), 0);
        }
    }
};

QL_TEST(LocalServerPortTest)
#include "LocalServerPortTest.moc"
