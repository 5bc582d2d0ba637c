/*
 * Chooses which stored log records to report and writes a record as JSON. parserGetLogConfigData()
 * reads rules from a server's answer, findLogsWithLogConfigs() applies them to the stored records
 * through selects(), and dictionaryWithModel() turns one record into an object whose values are
 * all text.
 */
#include "Foundation/Log/LogConfig.h"

#include "Foundation/Record/Fields.h"

#include <QJsonArray>

namespace ql {

namespace {

constexpr QLatin1String kMissingText("(null)");
constexpr QLatin1String publicPart("public");
constexpr QLatin1String bookPart("book");

enum class PublicLevel : qint64 { Errors = 1, Crashes = 2 };

bool isPublicError(LogErrorCode code)
{
    // A negative code becomes a huge unsigned number and so is not public. Codes up to 2100 are
    // public, 2101 to 3100 belong to books, and 3101 and above to neither.
    return unsigned(code) < 2101;
}

bool isBookError(LogErrorCode code)
{
    return unsigned(code) >= 2101 && unsigned(code) <= 3100;
}

// The level matters only for the public part; a book rule takes every book error whatever its
// level. An unknown part or public level selects nothing.
bool selects(const LogConfig &rule, const Log &log)
{
    if (rule.partname == publicPart) {
        if (rule.level == qint64(PublicLevel::Errors))
            return isPublicError(log.errorCode);
        if (rule.level == qint64(PublicLevel::Crashes))
            return log.errorCode == LogErrorCode::Crash;
        return false;
    }
    return rule.partname == bookPart && isBookError(log.errorCode);
}

QString textOr(const QString &text)
{
    // Only a null text is replaced; an empty one stays empty, so the reader can tell the two
    // apart.
    return text.isNull() ? QString(kMissingText) : text;
}

} // namespace

const RecordType &LogConfig::staticRecordType()
{
    static const RecordType type = describeRecord<LogConfig>(
        "LogConfig", {field<&LogConfig::partname>("partname"), field<&LogConfig::level>("level")});
    return type;
}

namespace LoggerManager {

QList<LogConfigPtr> parserGetLogConfigData(const QJsonObject &answer)
{
    QList<LogConfigPtr> rules;
    // A missing "info", or one that is not an array, reads as an empty array and gives no rules.
    // Elements that are not objects are skipped.
    for (const QJsonValue &element : answer["info"].toArray()) {
        if (element.isObject())
            rules.append(recordFromJson<LogConfig>(element.toObject()));
    }
    return rules;
}

QList<LogPtr> findLogsWithLogConfigs(const QList<LogConfigPtr> &rules, const QList<LogPtr> &stored)
{
    QList<LogPtr> selection;
    // The result follows the order of the rules, then that of the stored records, and holds a
    // record once for each rule that selects it. The pointers are shared, not copied, and must not
    // be null.
    for (const LogConfigPtr &rule : rules) {
        for (const LogPtr &log : stored) {
            if (selects(*rule, *log))
                selection.append(log);
        }
    }
    return selection;
}

} // namespace LoggerManager

namespace LogJSON {

QJsonObject dictionaryWithModel(const Log &log)
{
    // The offset is fixed text, which holds because the time is converted to UTC first. A time
    // from getBeijingTime() is already marked as UTC, so its shifted reading is printed unchanged.
    const QString time = log.time.isValid()
                             ? log.time.toUTC().toString("yyyy-MM-dd HH:mm:ss") + " +0000"
                             : QString(kMissingText);
    return {
        {"time", time},
        {"errorCode", QString::number(int(log.errorCode))},
        {"type", textOr(log.type)},
        {"message", textOr(log.message)},
        {"logID", textOr(log.logID)},
        {"version", textOr(log.version)},
        {"systemVersion", textOr(log.systemVersion)},
        {"phoneModel", textOr(log.phoneModel)},
        {"userToken", textOr(log.userToken)},
        {"userUN", textOr(log.userUN)},
        {"userUNID", textOr(log.userUNID)},
        {"bookId", textOr(log.bookId)},
    };
}

} // namespace LogJSON

} // namespace ql
