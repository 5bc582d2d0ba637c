#include "Network/Downloads/FileDownloader.h"

#include "Network/Http/HttpSession.h"
#include "Platform/Core/Queues.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace ql::FileDownloader {

namespace {

/// Callers keep queues of their own; this is room for all of them.
constexpr int maxRunning = 16;

HttpSession &session()
{
    static auto *const session = new HttpSession(maxRunning);
    return *session;
}

/// The file while it arrives. Unless it is kept, it vanishes with this object.
class IncomingFile
{
public:
    IncomingFile(const QString &destination, bool holdsBody)
        : m_file(destination)
        , m_holdsBody(holdsBody)
    {}

    qint64 size() const { return m_file.isOpen() ? m_file.pos() : 0; }

    NetworkError append(const QByteArray &piece)
    {
        const bool isOpen =
            m_file.isOpen()
            || (QFileInfo(m_file.fileName()).dir().mkpath(".") && m_file.open(QFile::WriteOnly));
        if (!isOpen || m_file.write(piece) != piece.size())
            return writeError();
        if (m_holdsBody)
            m_body += piece;
        return {};
    }

    /// Waits for the disk, so it belongs on a worker.
    NetworkError keep(const std::function<NetworkError(const QByteArray &)> &check)
    {
        if (check) {
            if (NetworkError refusal = check(m_body))
                return refusal;
        }
        return m_file.commit() ? NetworkError() : writeError();
    }

private:
    NetworkError writeError() const
    {
        return NetworkError::transport(TransportError::WriteFailed,
                                       m_file.fileName() + ' ' + m_file.errorString());
    }

    QSaveFile m_file;
    const bool m_holdsBody;
    QByteArray m_body;
};

NetworkError errorOf(const HttpAnswer &answer, const IncomingFile &file)
{
    if (answer.error)
        return answer.error;
    if (!answer.isComplete2xx())
        return NetworkError::transport(TransportError::HttpStatus, QString::number(answer.status));
    return file.size() > 0 ? NetworkError() : NetworkError::transport(TransportError::EmptyFile);
}

} // namespace

RequestHandle start(Download download, const QObject *receiver,
                    std::function<void(const NetworkError &)> completion)
{
    const auto file = std::make_shared<IncomingFile>(download.destination, bool(download.check));
    const CancelToken token;

    HttpRequest request{.target = QNetworkRequest(download.url)};
    request.stream = [file, onProgress = download.onProgress](const QByteArray &piece,
                                                              qint64 total) {
        const NetworkError error = file->append(piece);
        if (!error && onProgress)
            onProgress(file->size(), total);
        return error;
    };

    const auto report = [token, completion](const NetworkError &error) {
        if (!token.isCancelled() && completion)
            completion(error);
    };
    const auto finish = [file, token, receiver, report,
                         check = std::move(download.check)](const HttpAnswer &answer) {
        if (const NetworkError error = errorOf(answer, *file)) {
            report(error);
            return;
        }
        const auto keep = [file, token, check] {
            return token.isCancelled() ? NetworkError() : file->keep(check);
        };
        WorkQueue::background().run(receiver, keep, report);
    };

    RequestHandle transfer = session().send(std::move(request), receiver, finish);
    return RequestHandle([token, transfer]() mutable {
        token.cancel();
        transfer.cancel();
    });
}

} // namespace ql::FileDownloader
