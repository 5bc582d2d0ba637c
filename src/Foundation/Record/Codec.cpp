/*
 * Converts plain values and whole records to CBOR and back. Reading is lenient about kinds:
 * numbers, flags and numeric texts can stand in for one another, with bool and qint64 falling back
 * on the double codec. A value that cannot be read gives nothing, so the caller decides between a
 * reset and no change. For records, encodeRecord() adds the class name and decodeRecord() checks
 * it.
 */
#include "Foundation/Record/Codec.h"

#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace ql {

namespace {

constexpr QLatin1String classKey("$class");

/// Doubles from here on do not fit a qint64.
constexpr double integerLimit = 0x1p63;

} // namespace

QCborValue Codec<bool>::encode(const bool &value)
{
    return value;
}

std::optional<bool> Codec<bool>::decode(const QCborValue &value, ValueSource source)
{
    // Goes through the number, so the text 0 is false and 2.5 is true, while the text true is no
    // number and gives nothing.
    if (const std::optional<double> number = Codec<double>::decode(value, source))
        return *number != 0;
    return std::nullopt;
}

QCborValue Codec<qint64>::encode(const qint64 &value)
{
    return value;
}

std::optional<qint64> Codec<qint64>::decode(const QCborValue &value, ValueSource source)
{
    if (value.isInteger())
        return value.toInteger();

    // Read as an integer first: an id may have more digits than a double keeps.
    bool isWhole = false;
    // The text 9007199254740993 stays exact here, while a double would turn it into
    // 9007199254740992.
    if (const qint64 whole = value.toString().toLongLong(&isWhole); isWhole)
        return whole;

    const std::optional<double> number = Codec<double>::decode(value, source);
    // Casting a double beyond the range of qint64 is undefined behaviour, so 1e19 gives nothing.
    // In range the fraction is cut off: 12.7 becomes 12.
    if (!number || std::abs(*number) >= integerLimit)
        return std::nullopt;
    return static_cast<qint64>(*number);
}

QCborValue Codec<double>::encode(const double &value)
{
    return value;
}

std::optional<double> Codec<double>::decode(const QCborValue &value, ValueSource)
{
    if (value.isBool())
        return value.isTrue() ? 1.0 : 0.0;

    bool isNumber = value.isInteger() || value.isDouble();
    const double number =
        value.isString() ? value.toString().toDouble(&isNumber) : value.toDouble();
    // The texts nan and inf parse as numbers, so they are turned away here.
    if (!isNumber || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QCborValue Codec<QString>::encode(const QString &value)
{
    return value.isNull() ? QCborValue() : QCborValue(value);
}

std::optional<QString> Codec<QString>::decode(const QCborValue &value, ValueSource)
{
    if (value.isString()) {
        const QString text = value.toString();
        // A stored empty text must not come back null, as null means missing.
        return text.isNull() ? QString("") : text;
    }
    if (value.isInteger())
        return QString::number(value.toInteger());
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.isBool())
        return QString::number(value.isTrue() ? 1 : 0);
    return std::nullopt;
}

QCborValue Codec<QByteArray>::encode(const QByteArray &value)
{
    return value.isNull() ? QCborValue() : QCborValue(value);
}

std::optional<QByteArray> Codec<QByteArray>::decode(const QCborValue &value, ValueSource)
{
    return value.isByteArray() ? std::optional(value.toByteArray()) : std::nullopt;
}

QCborValue Codec<QDateTime>::encode(const QDateTime &value)
{
    return value.isValid() ? QCborValue(value.toMSecsSinceEpoch()) : QCborValue();
}

std::optional<QDateTime> Codec<QDateTime>::decode(const QCborValue &value, ValueSource source)
{
    // The number is known to count milliseconds only when encode() wrote it, so JSON is refused.
    if (source == ValueSource::Json || !value.isInteger())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(value.toInteger());
}

QCborValue Codec<QUrl>::encode(const QUrl &value)
{
    return value.isEmpty() ? QCborValue() : QCborValue(value.toString(QUrl::FullyEncoded));
}

std::optional<QUrl> Codec<QUrl>::decode(const QCborValue &value, ValueSource)
{
    return value.isString() ? std::optional(QUrl(value.toString())) : std::nullopt;
}

QCborValue Codec<QColor>::encode(const QColor &value)
{
    return value.isValid() ? QCborValue(qint64(value.rgba())) : QCborValue();
}

std::optional<QColor> Codec<QColor>::decode(const QCborValue &value, ValueSource source)
{
    // Reading as QRgb checks the range, so a negative number or one above 4294967295 gives no
    // colour.
    const std::optional<QRgb> rgba = Codec<QRgb>::decode(value, source);
    return rgba ? std::optional(QColor::fromRgba(*rgba)) : std::nullopt;
}

QCborValue Codec<QVariant>::encode(const QVariant &value)
{
    return QCborValue::fromVariant(value);
}

std::optional<QVariant> Codec<QVariant>::decode(const QCborValue &value, ValueSource)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return std::make_optional(value.toVariant());
}

QCborValue Codec<TextRange>::encode(const TextRange &value)
{
    return QCborArray{value.location, value.length};
}

std::optional<TextRange> Codec<TextRange>::decode(const QCborValue &value, ValueSource source)
{
    // Read as int, so that the range's end cannot overflow.
    const std::optional<QList<int>> parts = Codec<QList<int>>::decode(value, source);
    // The list codec drops what is not an int, so a pair with one bad part has size 1 and fails
    // here.
    if (!parts || parts->size() != 2)
        return std::nullopt;
    return TextRange{parts->first(), parts->last()};
}

QCborValue detail::encodeRecord(const BaseObject &record)
{
    // Field keys begin with an underscore, so they cannot clash with the class key.
    QCborMap coder{{classKey, record.recordType().name}};
    record.encodeWithCoder(coder);
    return coder;
}

std::shared_ptr<BaseObject> detail::decodeRecord(const QCborValue &value,
                                                 const RecordType &expected, ValueSource source)
{
    if (!value.isMap())
        return nullptr;

    const QCborMap map = value.toMap();
    const QString name = source == ValueSource::Json ? expected.name : map[classKey].toString();
    // The expected class is found without the registry, but a subclass must be registered to be
    // read.
    const RecordType *type = name == expected.name ? &expected : RecordRegistry::find(name);
    // A class without a default constructor has no create function. The inherits() test is what
    // lets the shared_ptr codec cast the result statically.
    if (!type || !type->create || !type->inherits(expected))
        return nullptr;

    std::shared_ptr<BaseObject> record = type->create();
    // Nested JSON goes straight to the shared fill, so only the class's own fields are read and no
    // initWithJson() override runs.
    if (source == ValueSource::Json)
        COCommTool::fillObjectWithJSONDict(*record, map.toJsonObject());
    else
        record->initWithCoder(map);
    return record;
}

} // namespace ql
