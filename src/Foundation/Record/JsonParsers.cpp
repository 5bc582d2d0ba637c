/*
 * Parses a JSON text and gives either the whole document or the value under one key.
 */
#include "Foundation/Record/JsonParsers.h"

#include <QJsonDocument>

namespace ql::detail {

std::optional<QJsonValue> parseJson(const QString &text, const QString &key, OnParseFailure manner)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isNull()) {
        // A null text fails without a warning, as there was nothing to parse.
        if (manner == OnParseFailure::Complain && !text.isNull())
            qWarning("json parse failed \r\n");
        return std::nullopt;
    }
    // An absent key gives an undefined value, not an empty optional.
    if (!key.isNull())
        return document[key];
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace ql::detail
