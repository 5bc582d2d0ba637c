#include "Platform/Process.h"

#include "Platform/Core/Queues.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Look.h"

#include <clocale>

namespace ql {

namespace {

/// What must be set before a QApplication exists. Passes the argument count through.
int &prepareProcess(int &argc)
{
    // The web view is loaded later, but can only ask for this now.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Process::nameProgram();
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
