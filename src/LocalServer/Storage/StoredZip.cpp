#include "LocalServer/Storage/StoredZip.h"

#include "LocalServer/Storage/ArchiveBytes.h"

namespace ql::server {

namespace {

constexpr quint16 version = 10;

using archive::littleEndian;

} // namespace

void StoredZip::addBytes(const QByteArray &name, const QByteArray &data)
{
    const auto size = quint32(data.size());
    const quint32 crc = archive::checksum(data);
    // Bit 11: the names are UTF-8, which readers would otherwise take for the system's code page.
    const quint16 flags = 0x800, method = 0, time = 0, firstOfJanuary1980 = 0x21, extraSize = 0;
    const QByteArray description = littleEndian(version, flags, method, time, firstOfJanuary1980,
                                                crc, size, size, quint16(name.size()), extraSize);

    const QByteArray noCommentOrAttributes(10, '\0');
    m_directory += "PK\1\2" + littleEndian(version) + description + noCommentOrAttributes
                   + littleEndian(quint32(m_members.size())) + name;
    m_members += "PK\3\4" + description + name + data;
    ++m_count;
}

QByteArray StoredZip::bytes() const
{
    const quint16 disk = 0, commentSize = 0;
    return m_members + m_directory + "PK\5\6"
           + littleEndian(disk, disk, m_count, m_count, quint32(m_directory.size()),
                          quint32(m_members.size()), commentSize);
}

} // namespace ql::server
