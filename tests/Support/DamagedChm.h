#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ql::test {

struct DamagedCopy
{
    QString name;
    QByteArray bytes;
    bool isCutShort = false;
};

/// Copies of a CHM file with a few bits flipped in its directory, a few in its content, and cut
/// short at several lengths, as downloads and old discs leave files. The same every run.
QList<DamagedCopy> damagedChmCopies(const QString &name, const QByteArray &file);

} // namespace ql::test
