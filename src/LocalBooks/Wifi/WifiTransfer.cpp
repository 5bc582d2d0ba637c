/*
 * Ties the upload server to the book importer and to the toasts through one object that lives
 * until the application ends. An upload travels from the server's signal to the importer, while a
 * toast follows a separate book-added notification. A caller runs setupWebServer before
 * serverAddress, because the address carries the port the server got.
 */
#include "LocalBooks/Wifi/WifiTransfer.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Files/FileDefine.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Import/ImportToasts.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Device/DeviceInfo.h"

#include <QCoreApplication>
#include <QUrl>

namespace ql {

namespace {

void webUploaderDidUploadFileAtPath(const QString &path)
{
    LNFileManager::defaultManager().fileManagerConductWithFilePath(QUrl::fromLocalFile(path));
}

void showUpLoadBookFinshed(const Notification &added)
{
    const QString name = added.userInfo[kBookAddedNotificationUserInfoKeyBookName].toString();
    ImportToasts::showBookAdded(name);
}

} // namespace

WifiTransfer &WifiTransfer::defaultManager()
{
    // The constructor takes qApp as parent, so the application object must exist before the first
    // call.
    static auto *transfer = new WifiTransfer;
    return *transfer;
}

WifiTransfer::WifiTransfer()
    : QObject(qApp)
    , m_webServer({FileDefine::quillaneLocalFileDirectory(), LNFileManager::supportedExtensions()})
{
    // The signal comes from a server thread. With `this` as context, Qt queues the call to the
    // thread this object lives in, and the import runs there.
    connect(&m_webServer, &WebUploader::didUploadFileAtPath, this, webUploaderDidUploadFileAtPath);
    NotificationCenter::observe(kBookAddedNotification, this, showUpLoadBookFinshed);
    // The end must not wait for what clients send, nor leave the port to the process's last
    // moments, after a later start may have taken the home.
    NotificationCenter::observe(kApplicationWillTerminateNotification, this,
                                [this] { m_webServer.stop(); });
}

Status WifiTransfer::setupWebServer()
{
    const int port = Config::number("wifiTransferPort");
    // A port other than 0 means the server already runs, so calling again keeps it and reports
    // success.
    if (m_webServer.port() == 0 && !m_webServer.start(quint16(port)))
        return Failure{QString("端口 %1 已被其他程序占用").arg(port)};
    return success;
}

QString WifiTransfer::serverAddress() const
{
    const QString host = DeviceInfo::ipv4Address();
    return QString("http://%1:%2/")
        .arg(host.isEmpty() ? "127.0.0.1" : host)
        .arg(m_webServer.port());
}

} // namespace ql
