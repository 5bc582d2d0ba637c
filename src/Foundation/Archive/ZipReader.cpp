#include "Foundation/Archive/ZipReader.h"

#include "Foundation/Archive/MemberName.h"

#include <QFile>
#include <QHash>
#include <QScopeGuard>

#include <array>
#include <mutex>

#include <minizip/unzip.h>
#include <sys/stat.h>

namespace ql {

namespace {

constexpr unsigned encryptedFlag = 0x1;
constexpr unsigned unixHost = 3;
constexpr qsizetype longestName = 0xFFFF;

bool isRegularFile(const QString &name, const unz_file_info64 &info)
{
    const unsigned type = info.version >> 8 == unixHost ? (info.external_fa >> 16) & S_IFMT : 0;
    // What was zipped from a pipe is recorded as one, though it is ordinary content.
    return !name.endsWith('/') && (type == 0 || type == S_IFREG || type == S_IFIFO);
}

} // namespace

struct ZipReader::Archive
{
    struct Member
    {
        unz64_file_pos position{};
        quint64 size = 0;
        bool isEncrypted = false;
    };

    bool readDirectory();

    std::unique_ptr<void, decltype(&unzClose)> file{nullptr, unzClose};
    QStringList names;
    QHash<QString, Member> members;
    /// The file has one read position.
    std::mutex mutex;
};

bool ZipReader::Archive::readDirectory()
{
    unz_global_info64 directory;
    if (unzGetGlobalInfo64(file.get(), &directory) != UNZ_OK)
        return false;

    QByteArray storedName(longestName, Qt::Uninitialized);
    int status =
        directory.number_entry > 0 ? unzGoToFirstFile(file.get()) : UNZ_END_OF_LIST_OF_FILE;
    for (; status == UNZ_OK; status = unzGoToNextFile(file.get())) {
        unz_file_info64 info;
        status = unzGetCurrentFileInfo64(file.get(), &info, storedName.data(), storedName.size(),
                                         nullptr, 0, nullptr, 0);
        if (status != UNZ_OK)
            return false;

        const QString name = decodeMemberName(QByteArrayView(storedName).first(info.size_filename));
        if (!isRegularFile(name, info))
            continue;
        Member member{.size = info.uncompressed_size,
                      .isEncrypted = (info.flag & encryptedFlag) != 0};
        unzGetFilePos64(file.get(), &member.position);
        members.insert(name, member);
        names.append(name);
    }
    names.removeDuplicates();
    return status == UNZ_END_OF_LIST_OF_FILE;
}

ZipReader::ZipReader(std::shared_ptr<Archive> archive)
    : m_archive(std::move(archive))
{}

Result<ZipReader> ZipReader::open(const QString &path)
{
    auto archive = std::make_shared<Archive>();
    archive->file.reset(unzOpen64(QFile::encodeName(path).constData()));
    if (!archive->file || !archive->readDirectory())
        return Failure{"Not a ZIP archive: " + path};
    return ZipReader(std::move(archive));
}

const QStringList &ZipReader::fileNames() const
{
    return m_archive->names;
}

bool ZipReader::contains(const QString &name) const
{
    return m_archive->members.contains(name);
}

Result<QByteArray> ZipReader::read(const QString &name, qint64 sizeLimit) const
{
    // minizip never gives more than the declared size.
    const quint64 size = m_archive->members.value(name).size;
    if (size > quint64(sizeLimit))
        return Failure{"Member too large: " + name};

    QByteArray content;
    content.reserve(size);
    const Status streamed = stream(name, [&](QByteArrayView bytes) -> Status {
        content.append(bytes);
        return success;
    });
    if (!streamed)
        return streamed.failure();
    return content;
}

Status ZipReader::stream(const QString &name,
                         const std::function<Status(QByteArrayView)> &receive) const
{
    const auto member = m_archive->members.constFind(name);
    if (member == m_archive->members.cend())
        return Failure{"No such member: " + name};
    if (member->isEncrypted)
        return Failure{"Encrypted member: " + name};

    const std::scoped_lock lock(m_archive->mutex);
    const unzFile file = m_archive->file.get();
    const Failure damaged{"Damaged member: " + name};
    if (unzGoToFilePos64(file, &member->position) != UNZ_OK || unzOpenCurrentFile(file) != UNZ_OK)
        return damaged;
    auto closeEarly = qScopeGuard([&] { unzCloseCurrentFile(file); });

    std::array<char, 64 << 10> buffer;
    quint64 total = 0;
    while (const int count = unzReadCurrentFile(file, buffer.data(), buffer.size())) {
        if (count < 0)
            return damaged;
        if (Status received = receive({buffer.data(), count}); !received)
            return received;
        total += count;
    }

    // Closing compares the checksum, but only of a member that was read to its declared end.
    closeEarly.dismiss();
    if (unzCloseCurrentFile(file) != UNZ_OK || total != member->size)
        return damaged;
    return success;
}

} // namespace ql
