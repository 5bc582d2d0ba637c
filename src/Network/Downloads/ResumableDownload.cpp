/*
 * Runs a download as a request whose head decides whether the partial file is continued or
 * emptied, whose pieces are appended to it, and whose end checks the size before a worker moves
 * the file into place. Those steps share the offset and the total that the head handler sets, so
 * the head must be handled before the first piece. A range that the server refuses or misplaces
 * leads to one more request from byte 0, under the same completion. Downloads and probes go
 * through one session.
 */
#include "Network/Downloads/ResumableDownload.h"

#include "Network/Http/HttpSession.h"
#include "Platform/Core/Queues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace ql::ResumableDownload {

namespace {

/// Few at a time: the user starts these one by one.
constexpr int maxRunning = 4;
/// A stalled server is given up after this long without a byte.
constexpr std::chrono::seconds silenceLimit(30);

HttpSession &session()
{
    static auto *const session = new HttpSession(maxRunning);
    return *session;
}

NetworkError writeError(const QFile &file)
{
    return NetworkError::transport(TransportError::WriteFailed,
                                   file.fileName() + ' ' + file.errorString());
}

/// The partial file while a request adds to it.
class PartialFile
{
public:
    explicit PartialFile(const QString &path)
        : m_file(path)
    {}

    qint64 existingSize() const { return QFileInfo(m_file.fileName()).size(); }

    /// Opens it to go on from its end, or emptied.
    NetworkError open(bool continues)
    {
        m_file.close();
        if (!QFileInfo(m_file.fileName()).dir().mkpath("."))
            return writeError(m_file);
        const QFile::OpenMode mode =
            continues ? QFile::WriteOnly | QFile::Append : QFile::WriteOnly | QFile::Truncate;
        return m_file.open(mode) ? NetworkError() : writeError(m_file);
    }

    NetworkError append(const QByteArray &piece)
    {
        return m_file.write(piece) == piece.size() ? NetworkError() : writeError(m_file);
    }

    // An open file also counts the bytes still in its buffer, which a look at the disk could miss.
    qint64 size() const { return m_file.isOpen() ? m_file.size() : existingSize(); }

    NetworkError close()
    {
        // QFile::close() returns nothing, so flushing first is what tells whether the last
        // buffered bytes were written. A file that was never opened counts as closed well.
        const bool flushed = !m_file.isOpen() || m_file.flush();
        m_file.close();
        return flushed ? NetworkError() : writeError(m_file);
    }

    QString path() const { return m_file.fileName(); }

private:
    QFile m_file;
};

/// Renames `from` to `to` unless `to` exists, in one step, so that a file put there between a
/// check and the move is never replaced.
bool renameWithoutReplacing(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    // Only these two errors mean that the flag is not supported here; any other, such as EEXIST
    // for a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without that flag: a hard link fails just the same on a name that is taken.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
#else
    return QFile::rename(from, to);
#endif
}

/// Moves the finished file to the place that `destination` names, choosing and taking it in one
/// step: a place that another download took in the meantime is asked for again, never replaced.
std::pair<NetworkError, QString> moveToFreePlace(const QString &partial,
                                                 const std::function<QString()> &destination)
{
    // Each turn loses only to a file that appeared since the place was chosen.
    constexpr int attempts = 100;
    QString place;
    for (int attempt = 0; attempt < attempts && destination; ++attempt) {
        // When "a.zip" was taken after it had been chosen, the next turn may get "a (1).zip" and
        // try that. The same answer twice, or an empty one, ends the loop, since it offers no new
        // place to try.
        const QString previous = std::exchange(place, destination());
        if (place.isEmpty() || place == previous)
            break;
        if (renameWithoutReplacing(partial, place))
            return {NetworkError(), place};
        // The move failed although the name is free, so the cause is another, such as a missing
        // folder, and a new name would not help.
        if (!QFileInfo::exists(place))
            break;
    }
    return {NetworkError::transport(TransportError::WriteFailed, place), {}};
}

/// One run of a download: a request, and a second from the start when the first could not go on.
class Run : public std::enable_shared_from_this<Run>
{
public:
    using Completion = std::function<void(const NetworkError &, const QString &)>;

    Run(Download download, const QObject *receiver, Completion completion)
        : m_download(std::move(download))
        , m_receiver(receiver)
        , m_completion(std::move(completion))
        , m_file(m_download.partialPath)
    {}

    void send(bool mayContinue)
    {
        // 200 bytes on disk and a validator give offset 200 and the field "bytes=200-". No
        // validator, or no file, gives 0 and a plain request for the whole, because old bytes
        // could not be matched to the server's file.
        m_offset = mayContinue && !m_download.validator.isEmpty() ? m_file.existingSize() : 0;
        HttpRequest request{.target = QNetworkRequest(m_download.url), .timeout = silenceLimit};
        if (m_offset > 0) {
            request.target.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
            request.target.setRawHeader("If-Range", m_download.validator);
        }
        // These handlers hold the run weakly; the strong reference in the completion below keeps
        // it alive until the answer has come.
        const std::weak_ptr<Run> weak = weak_from_this();
        request.onHead = [weak](const HttpAnswer &head) {
            const auto run = weak.lock();
            return run ? run->takeHead(head) : NetworkError();
        };
        request.stream = [weak](const QByteArray &piece, qint64) {
            const auto run = weak.lock();
            return run ? run->takePiece(piece) : NetworkError();
        };
        m_transfer = session().send(
            std::move(request), m_receiver,
            [self = shared_from_this()](const HttpAnswer &answer) { self->finish(answer); });
    }

    void cancel()
    {
        // Set first, so that a finish() or report() that still arrives returns without calling the
        // completion.
        m_isCancelled = true;
        m_transfer.cancel();
        m_file.close();
    }

private:
    NetworkError takeHead(const HttpAnswer &head)
    {
        if (head.status == 416 && m_offset > 0) {
            // The partial file is no prefix of what the server has now.
            m_startsOver = true;
            return NetworkError::transport(TransportError::Cancelled, "range not satisfiable");
        }
        if (head.status / 100 != 2)
            return {};
        const bool continues = m_offset > 0 && head.status == 206;
        if (head.status == 206) {
            const auto range = parseContentRange(head.header("Content-Range"));
            // At offset 200, "bytes 200-999/1000" fits and gives the total 1000, while "bytes
            // 0-999/1000" would put bytes in the wrong place.
            if (!range || range->first != m_offset) {
                // Only a request that sent an offset may start over. send(false) sets the offset
                // to 0, so neither this nor the 416 case can lead to a third request.
                m_startsOver = m_offset > 0;
                return NetworkError::transport(TransportError::Cancelled, "misplaced range");
            }
            m_total = range->second;
        }
        // A 200 to a range request comes here too: the server sends the whole file, so the old
        // bytes are dropped and the validator is replaced. A continued file keeps the validator it
        // began with.
        if (!continues) {
            m_offset = 0;
            const QByteArray length = head.header("Content-Length");
            // A compressed body arrives unpacked, so its length says nothing of the file's.
            const QByteArray encoding = head.header("Content-Encoding");
            const bool isPlain = encoding.isEmpty() || encoding == "identity";
            if (head.status != 206)
                m_total = length.isEmpty() || !isPlain ? -1 : length.toLongLong();
            m_download.validator = validatorOf(head.header("ETag"), head.header("Last-Modified"));
            if (m_download.onValidator)
                m_download.onValidator(m_download.validator);
        }
        return m_file.open(continues);
    }

    NetworkError takePiece(const QByteArray &piece)
    {
        if (const NetworkError error = m_file.append(piece))
            return error;
        if (m_download.onProgress)
            m_download.onProgress(m_file.size(), m_total);
        return {};
    }

    void finish(const HttpAnswer &answer)
    {
        if (m_isCancelled)
            return;
        // Cleared before sending again, or the second answer would start over as well.
        if (std::exchange(m_startsOver, false)) {
            send(false);
            return;
        }
        // Closed on failure as well, so that the bytes are on disk for the next start to continue
        // from.
        const NetworkError closed = m_file.close();
        NetworkError error = answer.error ? answer.error : closed;
        if (!error && !answer.isComplete2xx())
            error =
                NetworkError::transport(TransportError::HttpStatus, QString::number(answer.status));
        if (!error && m_file.size() == 0)
            error = NetworkError::transport(TransportError::EmptyFile);
        // With a total of 1000 and 700 bytes in the file this fails, and the next start can ask
        // from 700. A total of -1 skips the check.
        if (!error && m_total >= 0 && m_file.size() != m_total)
            error = NetworkError::transport(TransportError::ConnectionFailed, "cut short");
        if (error) {
            report(error, {});
            return;
        }
        const auto move = [partial = m_file.path(), destination = m_download.destination] {
            return moveToFreePlace(partial, destination);
        };
        WorkQueue::background().run(m_receiver, move,
                                    [self = shared_from_this()](const auto &moved) {
                                        self->report(moved.first, moved.second);
                                    });
    }

    void report(const NetworkError &error, const QString &path)
    {
        if (m_isCancelled)
            return;
        // Emptied before the call, so a second report finds nothing to call.
        if (const Completion completion = std::exchange(m_completion, nullptr))
            completion(error, path);
    }

    // Must stay declared before m_file, which is constructed from its partialPath.
    Download m_download;
    const QObject *const m_receiver;
    Completion m_completion;
    PartialFile m_file;
    RequestHandle m_transfer;
    qint64 m_offset = 0;
    qint64 m_total = -1;
    bool m_startsOver = false;
    bool m_isCancelled = false;
};

} // namespace

RequestHandle start(Download download, const QObject *receiver,
                    std::function<void(const NetworkError &, const QString &path)> completion)
{
    // A shared_ptr must own the run before send(), which calls shared_from_this().
    const auto run = std::make_shared<Run>(std::move(download), receiver, std::move(completion));
    run->send(true);
    return RequestHandle([run] { run->cancel(); });
}

RequestHandle probe(const QUrl &url, std::chrono::milliseconds timeout, const QObject *receiver,
                    std::function<void(const Probe &)> completion)
{
    HttpRequest request{.target = QNetworkRequest(url), .isHead = true, .timeout = timeout};
    return session().send(std::move(request), receiver,
                          [completion = std::move(completion)](const HttpAnswer &answer) {
                              completion({.error = answer.error,
                                          .status = answer.status,
                                          .headers = answer.headerMap(),
                                          .finalUrl = answer.url});
                          });
}

// A file with only a weak ETag gets an empty validator, and so its next start begins at byte 0.
QByteArray validatorOf(const QByteArray &etag, const QByteArray &lastModified)
{
    // A weak ETag may not guard a range.
    if (!etag.isEmpty() && !etag.startsWith("W/"))
        return etag;
    return lastModified;
}

std::optional<std::pair<qint64, qint64>> parseContentRange(const QByteArray &field)
{
    static const QRegularExpression form(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+)\s*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(field));
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair(match.captured(1).toLongLong(), match.captured(3).toLongLong());
}

} // namespace ql::ResumableDownload
