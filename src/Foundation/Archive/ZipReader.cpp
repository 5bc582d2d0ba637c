/*
 * Reads members of a ZIP archive through minizip. open() walks the directory once and keeps the
 * name, size and position of each regular file, so that a member is later found by a hash lookup
 * and a jump. read() checks the declared size and collects what stream() delivers. stream()
 * decompresses under a lock, because copies of a reader share one minizip handle; reopened() opens
 * another handle and shares the finished directory.
 */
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
// A ZIP gives the length of a name in 16 bits, so a buffer of this size holds any name whole.
constexpr qsizetype longestName = 0xFFFF;

bool isRegularFile(const QString &name, const unz_file_info64 &info)
{
    // A Unix host puts the file mode in the upper 16 bits of external_fa; for other hosts the type
    // counts as 0 and the name alone decides. For example 0x81A40000 gives the type bits 0x8000,
    // S_IFREG, while a symbolic link gives 0xA000 and is left out.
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

    struct Directory
    {
        QStringList names;
        QHash<QString, Member> members;
    };

    static std::shared_ptr<Archive> open(const QString &path);
    static std::shared_ptr<const Directory> readDirectory(unzFile file);

    QString path;
    std::unique_ptr<void, decltype(&unzClose)> file{nullptr, unzClose};
    /// The same for every reader of the file.
    std::shared_ptr<const Directory> directory;
    /// The file has one read position.
    std::mutex mutex;
};

std::shared_ptr<ZipReader::Archive> ZipReader::Archive::open(const QString &path)
{
    auto archive = std::make_shared<Archive>();
    archive->path = path;
    archive->file.reset(unzOpen64(QFile::encodeName(path).constData()));
    return archive->file ? archive : nullptr;
}

std::shared_ptr<const ZipReader::Archive::Directory> ZipReader::Archive::readDirectory(unzFile file)
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(file, &global) != UNZ_OK)
        return nullptr;

    auto directory = std::make_shared<Directory>();
    QByteArray storedName(longestName, Qt::Uninitialized);
    // An archive without entries counts as read to its end and yields an empty directory, not a
    // failure.
    int status = global.number_entry > 0 ? unzGoToFirstFile(file) : UNZ_END_OF_LIST_OF_FILE;
    for (; status == UNZ_OK; status = unzGoToNextFile(file)) {
        unz_file_info64 info;
        status = unzGetCurrentFileInfo64(file, &info, storedName.data(), storedName.size(), nullptr,
                                         0, nullptr, 0);
        if (status != UNZ_OK)
            return nullptr;

        const QString name = decodeMemberName(QByteArrayView(storedName).first(info.size_filename));
        if (!isRegularFile(name, info))
            continue;
        Member member{.size = info.uncompressed_size,
                      .isEncrypted = (info.flag & encryptedFlag) != 0};
        unzGetFilePos64(file, &member.position);
        // A later entry of the same name replaces the earlier one here, while removeDuplicates()
        // keeps the first place in the order: entries a, b, a give the names a, b, and a reads as
        // the third entry.
        directory->members.insert(name, member);
        directory->names.append(name);
    }
    directory->names.removeDuplicates();
    // Any other status means that the walk broke off, and a directory read in part is refused.
    return status == UNZ_END_OF_LIST_OF_FILE ? directory : nullptr;
}

ZipReader::ZipReader(std::shared_ptr<Archive> archive)
    : m_archive(std::move(archive))
{}

Result<ZipReader> ZipReader::open(const QString &path)
{
    const std::shared_ptr<Archive> archive = Archive::open(path);
    if (archive)
        archive->directory = Archive::readDirectory(archive->file.get());
    if (!archive || !archive->directory)
        return Failure{"Not a ZIP archive: " + path};
    return ZipReader(archive);
}

Result<ZipReader> ZipReader::reopened() const
{
    const std::shared_ptr<Archive> archive = Archive::open(m_archive->path);
    if (!archive)
        return Failure{"Cannot open the archive again: " + m_archive->path};
    // The stored positions are offsets, so the file at this path must still be the one that the
    // directory was read from.
    archive->directory = m_archive->directory;
    return ZipReader(archive);
}

const QStringList &ZipReader::fileNames() const
{
    return m_archive->directory->names;
}

bool ZipReader::contains(const QString &name) const
{
    return m_archive->directory->members.contains(name);
}

quint64 ZipReader::declaredSize(const QString &name) const
{
    return m_archive->directory->members.value(name).size;
}

Result<QByteArray> ZipReader::read(const QString &name, qint64 sizeLimit) const
{
    // minizip never gives more than the declared size.
    const quint64 size = declaredSize(name);
    // An absent member has the declared size 0 and passes here; stream() then reports it.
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
    const auto member = m_archive->directory->members.constFind(name);
    if (member == m_archive->directory->members.cend())
        return Failure{"No such member: " + name};
    if (member->isEncrypted)
        return Failure{"Encrypted member: " + name};

    // Held until the member is closed, also while receive() runs: a callback that reads through
    // this reader or a copy of it would wait for itself.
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
        // The next round overwrites the buffer, so a receiver copies what it keeps. The checksum
        // is compared only after the last piece, so pieces already received count for nothing if
        // stream() fails.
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
