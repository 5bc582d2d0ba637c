#include "Network/Answer.h"

#include "Foundation/Text/Strings.h"

#include <QJsonObject>

#include <cmath>

namespace ql {

AnswerState stateOfAnswer(const QJsonObject &answer)
{
    return AnswerState(integerOfJson(answer["rs"]));
}

qint64 integerOfJson(const QJsonValue &value)
{
    if (value.isString())
        return integerValue(value.toString());
    if (value.isBool())
        return value.toBool();
    return value.toInteger(QJsonValue(std::trunc(value.toDouble())).toInteger());
}

} // namespace ql
