#pragma once

#include "LocalBooks/Wifi/RequestTimes.h"
#include "LocalBooks/Wifi/UploadFolder.h"

#include <QObject>

#include <memory>

namespace ql {

/// The web server behind Wi-Fi transfer. It serves the upload page, streams each upload to disk and
/// lets the page list, move, delete and create items in the upload folder.
class WebUploader : public QObject
{
    Q_OBJECT

public:
    explicit WebUploader(UploadFolder folder, RequestTimes times = {}, QObject *parent = nullptr);
    ~WebUploader() override;

    /// Listens on every interface, until destroyed. Port 0 takes any free one.
    Status start(quint16 port);

    /// Closes the port and every connection at once, and waits for the uploads under way to give
    /// up.
    void stop();

    /// 0 while the server is not running.
    quint16 port() const { return m_port; }

signals:
    /// Sent from a thread of the server, once the file is whole.
    void didUploadFileAtPath(const QString &path);

private:
    class Server;

    UploadFolder m_folder;
    RequestTimes m_times;
    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
};

} // namespace ql
