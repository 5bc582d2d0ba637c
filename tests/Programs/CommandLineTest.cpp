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
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << "Usage: quillane [options] [files...]";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "quillane " QL_TEST_VERSION;
        QTest::newRow("unknown option")
            << QStringList{"--bogus", "书.txt"} << 2 << "Unknown option 'bogus'.";
    }

    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        environment.insert("QUILLANE_HOME", scratchPath("home"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + "/quillane", arguments);
        QVERIFY(program.waitForFinished(30'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QTEST(program.exitCode(), "exitCode");
        const QString printed =
            QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
        QFETCH(QString, output);
        QVERIFY2(printed.contains(output), qPrintable(printed));
    }
};

QL_TEST(CommandLineTest)
#include "CommandLineTest.moc"
