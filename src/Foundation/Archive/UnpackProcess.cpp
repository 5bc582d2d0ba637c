#include "Foundation/Archive/UnpackProcess.h"

#include "Foundation/Archive/MemberName.h"
#include "Foundation/Archive/MemberWriter.h"
#include "Foundation/Archive/UnpackProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <optional>

namespace ql {

namespace {

using namespace UnpackProtocol;

struct Frame
{
    FrameKind kind;
    QByteArray bytes;
};

/// A running decoder, which is killed when it is no longer listened to.
class Decoder
{
public:
    Decoder(const QStringList &arguments, const ExtractionLimits &limits)
        : m_stallLimit(limits.stall.count())
        , m_deadline(limits.duration)
    {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QCoreApplication::applicationDirPath() + "/quillane-unpack", arguments,
                        QIODevice::ReadOnly);
    }

    ~Decoder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    /// Nothing when the decoder has ended, stalled or gone wrong.
    std::optional<Frame> nextFrame()
    {
        FrameHeader header;
        if (!waitForBytes(sizeof header))
            return std::nullopt;
        m_process.read(reinterpret_cast<char *>(&header), sizeof header);
        if (header.size > largestFrame || !waitForBytes(header.size))
            return std::nullopt;
        return Frame{header.kind, m_process.read(header.size)};
    }

private:
    bool waitForBytes(qint64 count)
    {
        while (m_process.bytesAvailable() < count) {
            const qint64 patience = std::min(m_stallLimit, m_deadline.remainingTime());
            if (patience <= 0 || !m_process.waitForReadyRead(int(patience)))
                return false;
        }
        return true;
    }

    QProcess m_process;
    qint64 m_stallLimit;
    QDeadlineTimer m_deadline;
};

} // namespace

Status unpackInChildProcess(const QString &archivePath, ArchiveFormat format,
                            const ExtractionLimits &limits, MemberWriter &writer)
{
    Decoder decoder({format == ArchiveFormat::Rar ? rarArgument : sevenZipArgument, archivePath},
                    limits);
    // These archives do not tell their sizes beforehand. Once the room is spent the rest is only
    // measured, so that a hostile archive is not taken for a sound one that does not fit.
    std::optional<Failure> noRoom;
    while (const std::optional<Frame> frame = decoder.nextFrame()) {
        if (frame->kind == FrameKind::End)
            return noRoom ? Status(*noRoom) : Status(success);
        const bool isName = frame->kind == FrameKind::Name;
        Status written = success;
        if (noRoom)
            written = writer.measure(isName ? MemberWriter::costOf({}, 0) : frame->bytes.size());
        else
            written = isName ? writer.beginFile(decodeMemberName(frame->bytes))
                             : writer.append(frame->bytes);
        if (!written && written.failure().cause == Failure::Cause::NoRoom)
            noRoom = written.failure();
        else if (!written)
            return written;
    }
    return Failure{"Damaged or encrypted archive: " + archivePath};
}

} // namespace ql
