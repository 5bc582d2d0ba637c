#include "Foundation/Text/Dates.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Clock.h"

#include <QHash>

namespace ql {

namespace {

constexpr QLatin1String kServerFormat("yyyy-MM-dd HH:mm:ss");

QDate dayOf(const QDateTime &date)
{
    return date.toLocalTime().date();
}

QDate today()
{
    return dayOf(Clock::now());
}

QString labelWithinToday(std::chrono::seconds age)
{
    using namespace std::chrono_literals;
    if (age >= 1h)
        return QString("%1小时前").arg(age / 1h);
    if (age >= 1min)
        return QString("%1分钟前").arg(age / 1min);
    return "刚刚";
}

} // namespace

QDateTime converToDate(const QString &text)
{
    return converToDateWithFormat(text, kServerFormat);
}

QString converToString(const QDateTime &date)
{
    return converToStringWithFormat(date, kServerFormat);
}

QString converToStringConnectByAddSymbol(const QDateTime &date)
{
    return converToStringWithFormat(date, "yyyy-MM-dd+HH:mm:ss");
}

QDateTime converToDateWithFormat(const QString &text, const QString &format)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, format);
}

QString converToStringWithFormat(const QDateTime &date, const QString &format)
{
    return date.toLocalTime().toString(format);
}

DateComponents dateComponents(const QDateTime &date)
{
    const QDate day = dayOf(date);
    const QTime time = date.toLocalTime().time();
    return {.year = day.year(),
            .month = day.month(),
            .day = day.day(),
            .hour = time.hour(),
            .minute = time.minute(),
            .second = time.second(),
            .weekday = day.dayOfWeek() % Qt::Sunday + 1};
}

bool isTheSameDayWithDate(const QDateTime &date, const QDateTime &other)
{
    return date.isValid() && dayOf(date) == dayOf(other);
}

bool isToday(const QDateTime &date)
{
    return dayOf(date) == today();
}

bool isYesterday(const QDateTime &date)
{
    return dayOf(date) == today().addDays(-1);
}

bool isTheSameMonthToCurrent(const QDateTime &date)
{
    return isThisYear(date) && dayOf(date).month() == today().month();
}

bool isThisYear(const QDateTime &date)
{
    return dayOf(date).year() == today().year();
}

QDateTime dateWithYMD(const QDateTime &date)
{
    return dayOf(date).startOfDay();
}

qint64 epochMSecsOfDate(const QDateTime &date)
{
    if (!date.isValid() || date.timeSpec() != Qt::LocalTime)
        return date.toMSecsSinceEpoch();
    // A reader's dates change one at a time, so the values seen stay few; the bound only keeps a
    // long session from growing the table.
    constexpr qsizetype mostRemembered = 1 << 16;
    thread_local QHash<qint64, qint64> epochOfLocal;
    const qint64 local =
        date.date().toJulianDay() * 86'400'000 + date.time().msecsSinceStartOfDay();
    if (const auto known = epochOfLocal.constFind(local); known != epochOfLocal.cend())
        return *known;
    if (epochOfLocal.size() >= mostRemembered)
        epochOfLocal.clear();
    return *epochOfLocal.insert(local, date.toMSecsSinceEpoch());
}

size_t digestOfDate(const QDateTime &date, size_t seed)
{
    return qHashMulti(seed, date.date().toJulianDay(), date.time().msecsSinceStartOfDay(),
                      int(date.timeSpec()));
}

std::chrono::seconds deltaWithNow(const QDateTime &date)
{
    return std::chrono::seconds(date.secsTo(Clock::now()));
}

int daysInCurrentMonth(const QDateTime &date)
{
    return dayOf(date).daysInMonth();
}

qint64 minutesInThisMonth(const QDateTime &date)
{
    const QDate day = dayOf(date);
    return QDate(day.year(), day.month(), 1).startOfDay().secsTo(date) / 60;
}

QString DateTool::comparingDateWithDate(const QDateTime &date)
{
    if (isToday(date))
        return localized(labelWithinToday(deltaWithNow(date)));
    if (isYesterday(date))
        return converToStringWithFormat(date, "昨天HH:mm");
    return converToStringWithFormat(date, isThisYear(date) ? "MM-dd" : "yyyy-MM-dd");
}

QString DateTool::comparingWithString(const QString &text)
{
    return comparingDateWithDate(converToDateWithFormat(text, "ddd MMM dd HH:mm:ss t yyyy"));
}

} // namespace ql
