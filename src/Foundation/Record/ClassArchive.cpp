/*
 * Keeps one CBOR map with a single entry in a file named after the record class, and reads the
 * entry back by its key.
 */
#include "Foundation/Record/ClassArchive.h"

#include "Platform/Core/Home.h"

#include <QFile>
#include <QSaveFile>

namespace ql::detail {

QString classArchivePath(const RecordType &owner)
{
    return Home::documents() + '/' + owner.name + "_ArchiverFILENAMEKey";
}

bool writeClassArchive(const RecordType &owner, const QString &key, const QCborValue &value)
{
    QSaveFile file(classArchivePath(owner));
    if (!file.open(QFile::WriteOnly))
        return false;
    file.write(QCborMap{{key, value}}.toCborValue().toCbor());
    // The old file is replaced only here, so a write that fails leaves it whole.
    return file.commit();
}

QCborValue readClassArchive(const RecordType &owner, const QString &key)
{
    QFile file(classArchivePath(owner));
    if (!file.open(QFile::ReadOnly))
        return {};
    return QCborValue::fromCbor(file.readAll()).toMap().value(key);
}

} // namespace ql::detail
