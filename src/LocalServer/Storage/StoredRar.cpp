#include "LocalServer/Storage/StoredRar.h"

#include "LocalServer/Storage/ArchiveBytes.h"

namespace ql::server {

namespace {

enum BlockType : quint8 { Archive = 0x73, File = 0x74, End = 0x7b };
constexpr quint16 longBlock = 0x8000;
constexpr quint8 unixHost = 3;
constexpr quint8 version = 20;
constexpr quint8 stored = 0x30;
constexpr quint32 regularFile = 0100644;

using archive::checksum;
using archive::littleEndian;

/// A block header: its CRC's low half, then type, flags, size and the fields.
QByteArray block(quint8 type, quint16 flags, const QByteArray &fields)
{
    const QByteArray header = littleEndian(type, flags, quint16(7 + fields.size())) + fields;
    return littleEndian(quint16(checksum(header))) + header;
}

} // namespace

void StoredRar::addBytes(const QByteArray &name, const QByteArray &data)
{
    const auto size = quint32(data.size());
    const QByteArray fields = littleEndian(size, size, unixHost, checksum(data), quint32(0),
                                           version, stored, quint16(name.size()), regularFile)
                              + name;
    m_members += block(File, longBlock, fields) + data;
}

QByteArray StoredRar::bytes() const
{
    return QByteArray("Rar!\x1a\x07\x00", 7) + block(Archive, 0, QByteArray(6, '\0')) + m_members
           + block(End, 0x4000, {});
}

} // namespace ql::server
