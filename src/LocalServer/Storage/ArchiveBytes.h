#pragma once

#include <QByteArray>
#include <QDataStream>

#include <zlib.h>

// The pieces of the archives that the server writes.
namespace ql::server::archive {

/// The numbers in a row, each in its own width, least significant byte first.
template<typename... Numbers>
QByteArray littleEndian(Numbers... numbers)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QDataStream::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    (stream << ... << numbers);
    return bytes;
}

inline quint32 checksum(const QByteArray &bytes)
{
    return quint32(
        crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

} // namespace ql::server::archive
