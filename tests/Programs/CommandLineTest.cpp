/*
 * Starts the built quillane program as a separate process with no usable display, and checks its
 * exit code and what it prints. Each data row gives the arguments, a DISPLAY value or none, the
 * exit code and a piece of the expected text.
 */
#include "Support/Files.h"
#include "Support/Test.h"

#include <QCoreApplication>
#include <QProcess>

using namespace ql::test;

/// quillane's own command line, as a user types it in a terminal.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("help") << QStringList{"--help"} << QString() << 0
                              << "Usage: quillane [options] [files...]";
        QTest::newRow("version") << QStringList{"--version"} << QString() << 0
                                 << "quillane " QL_TEST_VERSION;
        QTest::newRow("unknown option")
            << QStringList{"--bogus", "书.txt"} << QString() << 2 << "Unknown option 'bogus'.";
        // Qt's command line parser can offer this option itself; here it is refused like any
        // unknown one.
        QTest::newRow("Qt's options")
            << QStringList{"--help-all"} << QString() << 2 << "Unknown option 'help-all'.";
        QTest::newRow("no display")
            << QStringList{"书.txt"} << QString() << 1 << "no display was found";
        QTest::newRow("a display that does not answer")
            << QStringList{} << ":4321" << 1 << "no display was found";
    }

    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The display of the session that runs the tests must not reach the program.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        QFETCH(QString, display);
        if (!display.isEmpty())
            environment.insert("DISPLAY", display);
        // Keeps the program away from the user's own data.
        environment.insert("QUILLANE_HOME", scratchPath("home"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + "/quillane", arguments);
        // A program that opened a window and stayed would fail here after 30 seconds.
        QVERIFY(program.waitForFinished(30'000));
        // Qt aborts when it finds no platform to run on, which would count as a crash; the exit
        // code means something only after a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QFETCH(int, exitCode);
        QCOMPARE(program.exitCode(), exitCode);
        const QString printed =
            QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
        QFETCH(QString, output);
        QVERIFY2(printed.contains(output), qPrintable(printed));
        // The error for that option quotes it without dashes, so its own row passes too.
        QVERIFY2(!printed.contains("--help-all"), qPrintable(printed));
        // A user without a display has to be told which variables to set.
        if (exitCode == 1) {
            QVERIFY2(printed.contains("DISPLAY") && printed.contains("QT_QPA_PLATFORM"),
                     qPrintable(printed));
        }
    }
};

QL_TEST(CommandLineTest)
#include "CommandLineTest.moc"
