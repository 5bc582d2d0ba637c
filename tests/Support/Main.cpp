#include "Platform/Process.h"
#include "Support/Test.h"

#include <QApplication>
#include <QTemporaryDir>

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
    return QTest::qExec(factory().get(), arguments);
}
