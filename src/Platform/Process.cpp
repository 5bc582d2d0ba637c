#include "Platform/Process.h"

#include "Platform/Core/Queues.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Look.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace ql {

namespace {

constexpr int noDisplayStatus = 1;
constexpr auto noDisplayMessage =
    "%s: no display was found. Start it in a desktop session, set DISPLAY to a running X "
    "display, or set QT_QPA_PLATFORM to a platform that needs none, such as offscreen.\n";

QtMessageHandler previousMessageHandler = nullptr;

[[noreturn]] void endForWantOfADisplay()
{
    std::fprintf(stderr, noDisplayMessage, qPrintable(QCoreApplication::applicationName()));
    std::_Exit(noDisplayStatus);
}

/// Qt ends the process with an abort when its platform cannot start, which says nothing of the
/// display that it lacked.
void endIfThePlatformFailed(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (type == QtFatalMsg && message.contains("platform plugin"))
        endForWantOfADisplay();
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

/// What must be set before a QApplication exists. Passes the argument count through.
int &prepareProcess(int &argc)
{
    Process::nameProgram();
    const bool namesADisplay = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                               || !qEnvironmentVariableIsEmpty("DISPLAY")
                               || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!namesADisplay)
        endForWantOfADisplay();
    previousMessageHandler = qInstallMessageHandler(endIfThePlatformFailed);
    QApplication::setDesktopSettingsAware(false);
    // Sound plays through GStreamer, which also runs without a sound device; the other backend
    // stalls there.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    return argc;
}

} // namespace

void Process::nameProgram()
{
    QCoreApplication::setApplicationName("quillane");
    // Under any other display name the reader takes itself for embedded in a host application.
    QGuiApplication::setApplicationDisplayName("墨屿小说");
    QCoreApplication::setApplicationVersion(QL_VERSION);
}

Process::Process(int &argc, char **argv)
    : QApplication(prepareProcess(argc), argv)
{
    qInstallMessageHandler(previousMessageHandler);
    // libarchive gives no name for a Chinese member under any other character set.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    Look::install();
}

Process::~Process()
{
    // A web page must be gone before QApplication's destructor shuts its engine down.
    AppWindow::destroyShared();
    waitForBackgroundWork();
}

} // namespace ql
