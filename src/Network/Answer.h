#pragma once

#include <QJsonValue>

namespace ql {

/// The "rs" of an answer. Any other number is a refusal.
enum class AnswerState : qint64 { TokenOverdue = -1, Success = 1 };

AnswerState stateOfAnswer(const QJsonObject &answer);

/// A number's whole part, 1 for true, or the number that a text begins with; else 0.
qint64 integerOfJson(const QJsonValue &value);

} // namespace ql
