#pragma once

#include "Foundation/Record/BaseObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

// Records from JSON text. A text that is missing or is no JSON gives nothing. Without a key the
// whole text is taken.

namespace ql {

namespace detail {

enum class OnParseFailure { Complain, StayQuiet };

std::optional<QJsonValue> parseJson(const QString &text, const QString &key, OnParseFailure manner);

template<OnParseFailure Manner>
struct JsonParser
{
    template<typename Record>
    static std::shared_ptr<Record> parserWithClassWithKey(const QString &text,
                                                          const QString &key = {})
    {
        const std::optional<QJsonValue> value = parseJson(text, key, Manner);
        return value ? recordFromJson<Record>(value->toObject()) : nullptr;
    }

    /// One record for each element of the array.
    template<typename Record>
    static QList<std::shared_ptr<Record>> parserDataWithClassWithKey(const QString &text,
                                                                     const QString &key)
    {
        QList<std::shared_ptr<Record>> records;
        for (const QJsonValue element : valueUnderKey(text, key).toArray())
            records.append(recordFromJson<Record>(element.toObject()));
        return records;
    }

protected:
    static QJsonValue valueUnderKey(const QString &text, const QString &key)
    {
        return parseJson(text, key, Manner).value_or(QJsonValue::Undefined);
    }
};

} // namespace detail

/// Writes a line to the console when a text does not parse.
struct AutoParsers : detail::JsonParser<detail::OnParseFailure::Complain>
{
    /// Empty without a key.
    template<typename Record>
    static QList<std::shared_ptr<Record>> parserArrayWithClassWithKey(const QString &text,
                                                                      const QString &key)
    {
        if (key.isNull())
            return {};
        return parserDataWithClassWithKey<Record>(text, key);
    }

    static QJsonValue parserToDictionaryWithKeyContent(const QString &key, const QString &text)
    {
        return valueUnderKey(text, key);
    }
};

/// Fails silently.
struct COParseTool : detail::JsonParser<detail::OnParseFailure::StayQuiet>
{
    static QJsonValue parseValueWithWithKey(const QString &text, const QString &key)
    {
        return valueUnderKey(text, key);
    }
};

} // namespace ql
