/*
 * Builds ZIP and RAR 4 archives in memory, field by field. Both builders share the little-endian
 * writers, the CRC-32 and the Unix mode of a member. The ZIP side takes its data from zlibStream()
 * and gathers the directory beside the body, while the RAR side wraps each header in rarBlock()
 * and adds the content as it is.
 */
#include "Support/Archives.h"

#include <zlib.h>

namespace ql::test {

namespace {

constexpr int unixHost = 3;

QByteArray u16(quint64 value)
{
    return littleEndian(value, 2);
}

QByteArray u32(quint64 value)
{
    return littleEndian(value, 4);
}

quint32 checksum(const QByteArray &bytes)
{
    return crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), bytes.size());
}

quint32 modeOf(const ArchiveMember &member)
{
    return member.isLink ? 0120777 : 0100644;
}

QByteArray rarBlock(char type, int flags, const QByteArray &fields)
{
    // The 7 counts the checksum, type, flags and size themselves, so six bytes of fields give a
    // size of 13.
    const QByteArray header = type + u16(flags) + u16(7 + fields.size()) + fields;
    // Only the lower 16 bits of the CRC-32 go in, covering the header after them.
    return u16(checksum(header)) + header;
}

} // namespace

// 0x1234 in two bytes gives 34 12. Bytes beyond the size are dropped.
QByteArray littleEndian(quint64 value, int size)
{
    QByteArray bytes;
    for (int index = 0; index < size; ++index)
        bytes.append(char(value >> (8 * index)));
    return bytes;
}

QByteArray zlibStream(const QByteArray &bytes)
{
    // qCompress() puts the length in front, and gives no stream for no bytes.
    return bytes.isEmpty() ? QByteArray::fromHex("789c030000000001") : qCompress(bytes).sliced(4);
}

QByteArray zipArchive(const QList<ArchiveMember> &members)
{
    constexpr int version = 20;
    QByteArray body;
    QByteArray directory;
    for (const ArchiveMember &member : members) {
        // ZIP holds bare deflate data, so the two-byte zlib header and the four-byte checksum at
        // the end go.
        const QByteArray deflated = zlibStream(member.content).sliced(2).chopped(4);
        const QByteArray fields = u16(version) + u16(0) + u16(Z_DEFLATED) + u32(0)
                                  + u32(checksum(member.content)) + u32(deflated.size())
                                  + u32(member.content.size()) + u16(member.name.size()) + u16(0);
        // Must come before the body grows: body.size() is still the offset of this member's local
        // header.
        directory += "PK\1\2" + u16(unixHost << 8 | version) + fields + u16(0) + u32(0)
                     + u32(modeOf(member) << 16) + u32(body.size()) + member.name;
        body += "PK\3\4" + fields + member.name + deflated;
    }
    return body + directory + "PK\5\6" + u32(0) + u16(members.size()) + u16(members.size())
           + u32(directory.size()) + u32(body.size()) + u16(0);
}

QByteArray rarArchive(const QList<ArchiveMember> &members)
{
    constexpr char version = 20;
    constexpr char stored = 0x30;
    // The signature ends in a zero byte, which only the explicit length keeps.
    QByteArray archive = QByteArray("Rar!\x1a\x07\x00", 7) + rarBlock(0x73, 0, QByteArray(6, 0));
    for (const ArchiveMember &member : members) {
        const QByteArray size = u32(member.content.size());
        archive +=
            rarBlock(0x74, 0x8000,
                     size + size + char(unixHost) + u32(checksum(member.content)) + u32(0) + version
                         + stored + u16(member.name.size()) + u32(modeOf(member)) + member.name);
        archive += member.content;
    }
    return archive + rarBlock(0x7b, 0x4000, {});
}

} // namespace ql::test
