#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

// Dates as texts, always in the machine's time zone. Nothing is shared, so any thread may call.
// A text that does not fit gives an invalid date, and an invalid date a null text.

namespace ql {

/// The content server's form, "yyyy-MM-dd HH:mm:ss".
QDateTime converToDate(const QString &text);
QString converToString(const QDateTime &date);

/// "yyyy-MM-dd+HH:mm:ss", as the online shelf takes it.
QString converToStringConnectByAddSymbol(const QDateTime &date);

QDateTime converToDateWithFormat(const QString &text, const QString &format);
QString converToStringWithFormat(const QDateTime &date, const QString &format);

struct DateComponents
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// 1 is Sunday.
    int weekday = 0;
};

DateComponents dateComponents(const QDateTime &date);

/// False when either date is invalid.
bool isTheSameDayWithDate(const QDateTime &date, const QDateTime &other);
bool isToday(const QDateTime &date);
bool isYesterday(const QDateTime &date);
bool isTheSameMonthToCurrent(const QDateTime &date);
bool isThisYear(const QDateTime &date);

/// The start of the date's day.
QDateTime dateWithYMD(const QDateTime &date);

/// The date as milliseconds since the epoch, for ordering many. Converting a local time asks the
/// time zone, which costs a file lookup, so each thread converts a value it has seen once only.
qint64 epochMSecsOfDate(const QDateTime &date);

/// A digest of the date as it stands, which asks no time zone: it differs when the date changes.
size_t digestOfDate(const QDateTime &date, size_t seed = 0);

/// How long ago the date was; negative for one to come.
std::chrono::seconds deltaWithNow(const QDateTime &date);

int daysInCurrentMonth(const QDateTime &date);
qint64 minutesInThisMonth(const QDateTime &date);

namespace DateTool {

/// A short label in the chosen script: "刚刚", "5分钟前", "2小时前", "昨天08:30", "03-03" or
/// "2015-12-31".
QString comparingDateWithDate(const QDateTime &date);

inline QString comparingWithDate(const QDateTime &date)
{
    return comparingDateWithDate(date);
}

/// The label for a text like "Wed May 04 13:07:00 +0800 2016".
QString comparingWithString(const QString &text);

} // namespace DateTool

} // namespace ql
