/*
 * Maps C++ types to CBOR values at compile time through specialisations of Codec. Lists, maps and
 * optionals hand their contents to the codec of the inner type, so nested types need no code of
 * their own. The ValueSource is passed down with each nested value, since JSON and archives follow
 * different rules. archive() and unarchive() turn the outermost value into bytes and back.
 */
#pragma once

#include "Foundation/Record/RecordType.h"
#include "Platform/Core/TextRange.h"

#include <QCborArray>
#include <QCborMap>
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QUrl>
#include <QVariant>

#include <concepts>
#include <optional>
#include <utility>

namespace ql {

/// Where a value that is being read comes from. A record names its class in an archive only.
enum class ValueSource { Archive, Json };

/// How values of one type are stored. encode() gives `undefined` for a missing value; decode()
/// gives nothing for a value of the wrong kind.
template<typename T>
struct Codec;

// The bodies are in Codec.cpp. These full specialisations win over the constrained template below,
// so bool and qint64 do not use it, and the template can rely on the qint64 one.
#define QL_DECLARE_CODEC(T)                                                                        \
    template<>                                                                                     \
    struct Codec<T>                                                                                \
    {                                                                                              \
        static QCborValue encode(const T &value);                                                  \
        static std::optional<T> decode(const QCborValue &value, ValueSource source);               \
    }

QL_DECLARE_CODEC(bool);
QL_DECLARE_CODEC(qint64);
QL_DECLARE_CODEC(double);
QL_DECLARE_CODEC(QString);
QL_DECLARE_CODEC(QByteArray);
QL_DECLARE_CODEC(QDateTime);
QL_DECLARE_CODEC(QUrl);
QL_DECLARE_CODEC(QColor);
QL_DECLARE_CODEC(QVariant);
QL_DECLARE_CODEC(TextRange);

template<typename T>
requires std::integral<T> || std::is_enum_v<T>
struct Codec<T>
{
    static QCborValue encode(T value) { return static_cast<qint64>(value); }

    static std::optional<T> decode(const QCborValue &value, ValueSource source)
    {
        const std::optional<qint64> number = Codec<qint64>::decode(value, source);
        // The round trip catches a number that T cannot hold: 300 read as a quint8 becomes 44,
        // which differs, so nothing is returned. An enum is checked in the same way, not against
        // its list of enumerators.
        if (!number || static_cast<qint64>(static_cast<T>(*number)) != *number)
            return std::nullopt;
        return static_cast<T>(*number);
    }
};

template<typename T>
struct Codec<std::optional<T>>
{
    static QCborValue encode(const std::optional<T> &value)
    {
        return value ? Codec<T>::encode(*value) : QCborValue();
    }

    // The outer optional tells whether a value could be read; the inner one is the field's new
    // value. An empty optional is written as undefined and gives nothing here.
    static std::optional<std::optional<T>> decode(const QCborValue &value, ValueSource source)
    {
        if (std::optional<T> decoded = Codec<T>::decode(value, source))
            return std::make_optional(std::move(decoded));
        return std::nullopt;
    }
};

/// An element that cannot be read is left out.
template<typename T>
struct Codec<QList<T>>
{
    static QCborValue encode(const QList<T> &list)
    {
        QCborArray array;
        // A missing element is written as undefined and dropped by decode(), so a list of three
        // with one null record comes back with two.
        for (const T &element : list)
            array.append(Codec<T>::encode(element));
        return array;
    }

    static std::optional<QList<T>> decode(const QCborValue &value, ValueSource source)
    {
        const QCborArray array = value.toArray();
        // An empty list in JSON counts as no value, so the field keeps what it has. In an archive
        // it is a real, empty list.
        if (!value.isArray() || (source == ValueSource::Json && array.isEmpty()))
            return std::nullopt;

        QList<T> list;
        list.reserve(array.size());
        for (const QCborValue element : array) {
            if (std::optional<T> decoded = Codec<T>::decode(element, source))
                list.append(std::move(*decoded));
        }
        return list;
    }
};

template<typename T>
struct Codec<QMap<QString, T>>
{
    static QCborValue encode(const QMap<QString, T> &entries)
    {
        QCborMap map;
        for (const auto &[key, element] : entries.asKeyValueRange())
            map.insert(key, Codec<T>::encode(element));
        return map;
    }

    static std::optional<QMap<QString, T>> decode(const QCborValue &value, ValueSource source)
    {
        // Unlike a list, an empty map from JSON is accepted and replaces the old entries.
        if (!value.isMap())
            return std::nullopt;

        QMap<QString, T> entries;
        const QCborMap map = value.toMap();
        for (const auto &[key, element] : map) {
            if (std::optional<T> decoded = Codec<T>::decode(element, source))
                entries.insert(key.toString(), std::move(*decoded));
        }
        return entries;
    }
};

namespace detail {

QCborValue encodeRecord(const BaseObject &record);

/// A record of the expected class or of a registered subclass; null when the value holds neither.
std::shared_ptr<BaseObject> decodeRecord(const QCborValue &value, const RecordType &expected,
                                         ValueSource source);

} // namespace detail

template<std::derived_from<BaseObject> Record>
struct Codec<std::shared_ptr<Record>>
{
    static QCborValue encode(const std::shared_ptr<Record> &record)
    {
        return record ? detail::encodeRecord(*record) : QCborValue();
    }

    static std::optional<std::shared_ptr<Record>> decode(const QCborValue &value,
                                                         ValueSource source)
    {
        // decodeRecord() has checked that the class is Record or derives from it, so the static
        // cast holds.
        if (auto record = detail::decodeRecord(value, Record::staticRecordType(), source))
            return std::static_pointer_cast<Record>(std::move(record));
        return std::nullopt;
    }
};

template<std::derived_from<BaseObject> Record>
struct Codec<Record>
{
    static QCborValue encode(const Record &record) { return detail::encodeRecord(record); }

    static std::optional<Record> decode(const QCborValue &value, ValueSource source)
    {
        // The record was made for this call, so it can be moved from. A registered subclass is
        // accepted too, but only its Record part is kept.
        if (auto record = Codec<std::shared_ptr<Record>>::decode(value, source))
            return std::move(**record);
        return std::nullopt;
    }
};

/// The stored form of a record, list, map or plain value, as CBOR. Empty for a missing value.
template<typename T>
QByteArray archive(const T &value)
{
    QCborValue encoded = Codec<T>::encode(value);
    // A missing value gives no bytes, and unarchive() fails to parse no bytes, so it comes back as
    // nothing.
    return encoded.isUndefined() ? QByteArray() : encoded.toCbor();
}

/// Nothing when the data is damaged or holds something else.
template<typename T>
std::optional<T> unarchive(const QByteArray &data)
{
    QCborParserError status;
    const QCborValue value = QCborValue::fromCbor(data, &status);
    if (status.error != QCborError::NoError)
        return std::nullopt;
    return Codec<T>::decode(value, ValueSource::Archive);
}

} // namespace ql
