/*
 * Locates resources either inside the program or in the bundle folder beside it, and holds the
 * values that the host hands over.
 */
#include "Foundation/Config/EmbeddedMode.h"

#include "Foundation/Config/ConfigDefine.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ql {

QString currentRunningBundle()
{
    if (!ConfigDefine::isRunningInSDKEnvironment())
        return ":";
    const QString folder = QCoreApplication::applicationDirPath() + "/QuillaneBundle.bundle";
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString pathForResource(const QString &relativePath)
{
    const QString bundle = currentRunningBundle();
    const QString path = bundle + '/' + relativePath;
    // Without the null check, a missing bundle would turn the path into "/" plus the relative path
    // and search the root of the file system.
    return !bundle.isNull() && QFileInfo::exists(path) ? path : QString();
}

QuillaneSDKMemoryStorage &QuillaneSDKMemoryStorage::sharedInstance()
{
    static QuillaneSDKMemoryStorage storage;
    return storage;
}

} // namespace ql
