/*
 * Saves and loads a value for a record class in that class's own file. The templates turn the
 * value to and from CBOR with its Codec, and the functions in detail do the file work. The type
 * and key asked for must match the last save.
 */
#pragma once

#include "Foundation/Record/Codec.h"

namespace ql {

namespace detail {

QString classArchivePath(const RecordType &owner);
bool writeClassArchive(const RecordType &owner, const QString &key, const QCborValue &value);
QCborValue readClassArchive(const RecordType &owner, const QString &key);

} // namespace detail

/// One file in Documents for the record class `Owner`, outside the database. It holds one value
/// under one key: each save replaces the whole file.
template<typename Owner>
struct ClassArchive
{
    static QString archiverPath() { return detail::classArchivePath(Owner::staticRecordType()); }

    template<typename T>
    static bool saveArchiverData(const T &value, const QString &key)
    {
        return detail::writeClassArchive(Owner::staticRecordType(), key, Codec<T>::encode(value));
    }

    // Nothing comes back when the file cannot be opened, holds another key or holds a value that
    // the codec refuses.
    template<typename T>
    static std::optional<T> getArchiverData(const QString &key)
    {
        return Codec<T>::decode(detail::readClassArchive(Owner::staticRecordType(), key),
                                ValueSource::Archive);
    }

    static bool saveArchiverOne(const Owner &record) { return saveArchiverData(record, oneKey()); }
    static std::optional<Owner> getArchiverOne() { return getArchiverData<Owner>(oneKey()); }

    static bool saveArchiverArray(const QList<Owner> &records)
    {
        return saveArchiverData(records, arrayKey());
    }

    static std::optional<QList<Owner>> getArchiverArray()
    {
        return getArchiverData<QList<Owner>>(arrayKey());
    }

private:
    // The two keys differ, so after saveArchiverArray() the earlier single record is gone and
    // getArchiverOne() gives nothing.
    static QString oneKey() { return Owner::staticRecordType().name + "_oneArchiverKey"; }
    static QString arrayKey() { return Owner::staticRecordType().name + "_nsarrayArchiverKey"; }
};

} // namespace ql
