#pragma once

#include <QByteArray>
#include <QList>

namespace ql::test {

struct ArchiveMember
{
    /// As stored, so that it can be in any encoding.
    QByteArray name;
    QByteArray content;
    bool isLink = false;
};

/// The bytes of an archive that holds the members, deflated.
QByteArray zipArchive(const QList<ArchiveMember> &members);

/// The bytes of a RAR 4 archive that holds the members, stored.
QByteArray rarArchive(const QList<ArchiveMember> &members);

/// The bytes of a number, least significant first.
QByteArray littleEndian(quint64 value, int size);

/// The bytes as a zlib stream.
QByteArray zlibStream(const QByteArray &bytes);

} // namespace ql::test
