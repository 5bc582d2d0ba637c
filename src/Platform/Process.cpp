#include "Platform/Process.h"

#include "Platform/Ui/Look.h"

#include <QApplication>

#include <clocale>

namespace ql {

void prepareProcess()
{
    // The web view is loaded later, but can only ask for this now.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setApplicationName("quillane");
    // Under any other display name the reader takes itself for embedded in a host application.
    QGuiApplication::setApplicationDisplayName("墨屿小说");
    QCoreApplication::setApplicationVersion(QL_VERSION);
    QApplication::setDesktopSettingsAware(false);
}

void prepareApplication()
{
    // libarchive gives no name for a Chinese member under any other character set.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    Look::install();
}

} // namespace ql
