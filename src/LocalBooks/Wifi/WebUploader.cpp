#include "LocalBooks/Wifi/WebUploader.h"

#include "Foundation/Files/DiskRoom.h"
#include "LocalBooks/Import/UniqueName.h"
#include "LocalBooks/Wifi/ClientConnection.h"
#include "LocalBooks/Wifi/ServingThreads.h"
#include "LocalBooks/Wifi/WaitingRoom.h"
#include "Platform/Core/Home.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTemporaryFile>
#include <QUrl>

#include <mutex>
#include <optional>

#include <fcntl.h>
#include <httplib.h>

namespace ql {

namespace {

using httplib::Request;
using httplib::Response;

/// A browser opens up to six connections to a server.
constexpr int connectionsPerPeer = 8;
constexpr int threadCount = 3 * connectionsPerPeer;
/// Threads that a peer which holds one already cannot take.
constexpr int threadsKeptForNewPeers = connectionsPerPeer;
constexpr int badRequest = 400;
constexpr int forbidden = 403;
constexpr int payloadTooLarge = 413;

QString parameter(const Request &request, const char *name)
{
    return QString::fromStdString(request.get_param_value(name));
}

void answer(Response &response, const QJsonDocument &json)
{
    response.set_content(json.toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void answer(Response &response, const Status &status)
{
    QJsonObject json;
    if (!status) {
        response.status = badRequest;
        json["error"] = status.failure().message;
    }
    answer(response, QJsonDocument(json));
}

void servePage(const Request &, Response &response)
{
    QFile page(":/wifi/upload.html");
    page.open(QIODevice::ReadOnly);
    response.set_content(page.readAll().toStdString(), "text/html; charset=utf-8");
}

/// Any site that the user visits can make the browser post here, but not hide that it did.
bool isFromAnotherSite(const Request &request)
{
    return request.has_header("Origin")
           && request.get_header_value("Origin") != "http://" + request.get_header_value("Host");
}

/// Whether the request names this machine, by one of its addresses or as localhost, on the port
/// that the server listens on. A page of another site whose name is made to point here afterwards
/// still sends that site's name, and is kept out.
bool isAddressedToThisMachine(const Request &request, quint16 port)
{
    const QString host = QString::fromStdString(request.get_header_value("Host"));
    const QUrl url("http://" + host, QUrl::StrictMode);
    const bool isBareAuthority = url.isValid() && url.userInfo().isEmpty() && url.path().isEmpty()
                                 && !url.hasQuery() && !url.hasFragment();
    if (!isBareAuthority || url.port() != port)
        return false;
    if (url.host() == "localhost")
        return true;
    const QHostAddress address(url.host());
    return !address.isNull()
           && (address.isLoopback() || QNetworkInterface::allAddresses().contains(address));
}

Failure cannotStore()
{
    return {"无法保存，请检查剩余空间"};
}

/// Takes the files of one request. Each is written outside the upload folder and moved in when it
/// is whole, so a broken transfer leaves nothing.
class Upload
{
public:
    Upload(const UploadFolder &folder, QString subFolder, WebUploader &uploader, DiskRoom &room,
           std::optional<qint64> declaredSize)
        : m_folder(folder)
        , m_subFolder(std::move(subFolder))
        , m_uploader(uploader)
        , m_room(room, declaredSize)
    {}

    /// False when the declared size does not fit beside the uploads under way.
    bool isAdmitted() const { return m_room.isAdmitted(); }

    /// After a failure the rest of the request is still taken, or the browser would not listen to
    /// the answer.
    void beginPart(const QString &fileName)
    {
        if (!finish() || fileName.isEmpty())
            return;
        const Result<QString> path = m_folder.pathForUpload(m_subFolder, fileName);
        if (!path)
            return fail(path.failure());
        m_path = *path;
        if (!m_file.emplace(Home::temporary() + "/upload-XXXXXX").open())
            fail(cannotStore());
    }

    /// A body that outgrows the room is dropped before the disk is full.
    void append(const char *data, qint64 size)
    {
        if (!m_file)
            return;
        if (!m_room.write(size))
            return fail(cannotStore());
        if (m_file->write(data, size) != size)
            fail(cannotStore());
    }

    Status finish()
    {
        if (m_file && !store())
            fail(cannotStore());
        m_file.reset();
        return m_status;
    }

private:
    void fail(const Failure &failure)
    {
        m_status = failure;
        m_file.reset();
        m_room.discardWritten();
    }

    bool store()
    {
        // Two uploads must not choose the same free name.
        static std::mutex mutex;
        const std::scoped_lock lock(mutex);
        const QString path = QFile::exists(m_path) ? isFilePathRepeat(m_path) : m_path;
        if (!m_file->flush() || !m_file->rename(path))
            return false;
        m_file->setAutoRemove(false);
        m_room.keepWritten();
        emit m_uploader.didUploadFileAtPath(path);
        return true;
    }

    const UploadFolder &m_folder;
    QString m_subFolder;
    WebUploader &m_uploader;
    QString m_path;
    std::optional<QTemporaryFile> m_file;
    RoomTaken m_room;
    Status m_status = success;
};

} // namespace

class WebUploader::Server : public httplib::Server
{
public:
    Server(WebUploader &uploader, const RequestTimes &times)
        : m_uploader(uploader)
        , m_folder(uploader.m_folder)
        , m_times(times)
    {
        // The default options let a second server share the port, and child processes inherit it.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            fcntl(socket, F_SETFD, FD_CLOEXEC);
        });
        addRoutes();
    }

    ~Server() override { halt(); }

    /// Gives the port, or 0.
    quint16 start(quint16 port)
    {
        const std::string everywhere = "0.0.0.0";
        const int bound =
            port == 0 ? bind_to_any_port(everywhere) : (bind_to_port(everywhere, port) ? port : 0);
        if (bound <= 0)
            return 0;
        m_port = quint16(bound);
        // The library's queue of a few connections would drop those of a burst, which then wait
        // a second or more to try again.
        ::listen(svr_sock_, SOMAXCONN);
        m_threads.emplace(threadCount, threadsKeptForNewPeers,
                          [this](Arrival &&arrival) { serve(std::move(arrival)); });
        m_waitingRoom.emplace(svr_sock_, m_connections, m_times,
                              [this](Arrival &&arrival) { m_threads->add(std::move(arrival)); });
        return m_port;
    }

    /// Cuts every connection, closes the port and waits for the threads.
    void halt()
    {
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        if (listening == INVALID_SOCKET)
            return;
        m_connections.closeAll();
        m_waitingRoom.reset();
        m_threads.reset();
        close(listening);
    }

private:
    /// One request for each connection, so that an idle one holds no thread.
    void serve(Arrival &&arrival)
    {
        const socket_t socket = arrival.socket;
        ClientConnection connection(std::move(arrival), m_times);
        servedConnection = &connection;
        bool isClosed = false;
        process_request(connection, true, isClosed, nullptr);
        servedConnection = nullptr;
        m_connections.close(socket, connection.peer());
    }

private:
    void addRoutes()
    {
        set_pre_routing_handler([this](const Request &request, Response &response) {
            servedConnection->headIsRead();
            // Only an upload has a body, and any other would be read into memory.
            const bool isUpload = request.path == "/upload";
            const auto declaredSize = request.get_header_value<uint64_t>("Content-Length");
            const bool hasStrayBody =
                !isUpload && (request.has_header("Transfer-Encoding") || declaredSize);
            if (hasStrayBody || isFromAnotherSite(request)
                || !isAddressedToThisMachine(request, m_port)) {
                response.status = forbidden;
                return HandlerResponse::Handled;
            }
            return HandlerResponse::Unhandled;
        });

        Get("/", servePage);
        Get("/list", [this](const Request &request, Response &response) {
            if (const Result<QJsonArray> items = m_folder.list(parameter(request, "path")))
                answer(response, QJsonDocument(*items));
            else
                answer(response, items.failure());
        });
        Post("/upload",
             [this](const Request &request, Response &response,
                    const httplib::ContentReader &read) { receive(request, response, read); });
        Post("/move", [this](const Request &request, Response &response) {
            answer(response,
                   m_folder.move(parameter(request, "oldPath"), parameter(request, "newPath")));
        });
        Post("/delete", [this](const Request &request, Response &response) {
            answer(response, m_folder.remove(parameter(request, "path")));
        });
        Post("/create", [this](const Request &request, Response &response) {
            answer(response, m_folder.createFolder(parameter(request, "path")));
        });
    }

    void receive(const Request &request, Response &response, const httplib::ContentReader &read)
    {
        std::optional<qint64> declaredSize;
        if (request.has_header("Content-Length"))
            declaredSize = qint64(request.get_header_value<uint64_t>("Content-Length"));
        Upload upload(m_folder, parameter(request, "path"), m_uploader, m_room, declaredSize);
        // Told at once, before the browser has sent what could not be kept anyway.
        if (!upload.isAdmitted()) {
            answer(response, cannotStore());
            response.status = payloadTooLarge;
            return;
        }
        const auto beginPart = [&](const httplib::MultipartFormData &part) {
            upload.beginPart(QString::fromStdString(part.filename));
            return true;
        };
        const auto append = [&](const char *data, size_t size) {
            upload.append(data, qint64(size));
            return svr_sock_ != INVALID_SOCKET;
        };
        if (!request.is_multipart_form_data() || !read(beginPart, append))
            return answer(response, Failure{"传输中断"});
        answer(response, upload.finish());
    }

    /// The connection that the calling thread serves.
    static thread_local ClientConnection *servedConnection;

    WebUploader &m_uploader;
    const UploadFolder &m_folder;
    const RequestTimes &m_times;
    OpenConnections m_connections{connectionsPerPeer};
    DiskRoom &m_room = DiskRoom::ofHome();
    std::optional<ServingThreads> m_threads;
    std::optional<WaitingRoom> m_waitingRoom;
    /// Written before the listener starts, and only read after.
    quint16 m_port = 0;
};

thread_local ClientConnection *WebUploader::Server::servedConnection = nullptr;

WebUploader::WebUploader(UploadFolder folder, RequestTimes times, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_times(times)
{}

WebUploader::~WebUploader() = default;

Status WebUploader::start(quint16 port)
{
    m_server = std::make_unique<Server>(*this, m_times);
    m_port = m_server->start(port);
    if (m_port == 0)
        return Failure{QString("Cannot listen on port %1").arg(port)};
    return success;
}

void WebUploader::stop()
{
    if (m_server)
        m_server->halt();
    m_port = 0;
}

} // namespace ql
