#include "App/Events/Inbox.h"

#include "App/Events/Session.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/QLAppDelegateHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace ql::Inbox {

namespace {

WorkQueue &copyQueue()
{
    static WorkQueue queue("inbox");
    return queue;
}

QString inboxPath()
{
    return Home::documents() + "/Inbox";
}

/// Each copy has a folder to itself, so that it keeps the name that becomes the book's title.
Result<QString> copyIn(const QString &path)
{
    const QFileInfo original(path);
    if (!original.isFile() || !original.isReadable())
        return Failure{"无法读取该文件"};

    QDir().mkpath(inboxPath());
    QTemporaryDir folder(inboxPath() + "/XXXXXX");
    const QString copy = folder.filePath(original.fileName());
    if (!folder.isValid() || !QFile::copy(path, copy))
        return Failure{"无法复制该文件，请检查存储空间"};

    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    folder.setAutoRemove(false);
    return copy;
}

void importOrPark(const Result<QString> &copy)
{
    if (!copy)
        return ViewUtils::showToast(copy.failure().message);

    const QUrl file = QUrl::fromLocalFile(*copy);
    QLAppDelegateHelper &helper = QLAppDelegateHelper::sharedInstance();
    if (isSignedIn())
        import(file);
    else
        helper.setOpenUrlBookPath(helper.openUrlBookPath() + QList<QUrl>{file});
}

} // namespace

void receive(const QString &path)
{
    copyQueue().run(
        qApp, [path] { return copyIn(path); }, &importOrPark);
}

void import(const QUrl &copy)
{
    LNFileManager &imports = LNFileManager::defaultManager();
    imports.fileManagerConductWithFilePath(copy);
    // On the queue that makes the folders, so that none is taken away before its copy is in it.
    // A folder that still holds its file stays, for the next start to clear.
    const QString folder = QFileInfo(copy.toLocalFile()).absolutePath();
    if (QFileInfo(folder).absolutePath() != QFileInfo(inboxPath()).absoluteFilePath())
        return;
    imports.whenIdle(qApp, [folder] { copyQueue().run([folder] { QDir().rmdir(folder); }); });
}

void clear()
{
    copyQueue().run([] { QDir(inboxPath()).removeRecursively(); });
    LNFileManager::defaultManager().discardUnfinishedImports();
}

} // namespace ql::Inbox
