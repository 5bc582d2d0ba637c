#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace ql {

/// One of the developer screen's series of requests to the content server: a hundred requests, one
/// after another, each timed. Its count lasts as long as the process, so a second run sends
/// nothing. Main thread.
class RequestSeries
{
public:
    static constexpr int length = 100;

    struct Record
    {
        QString userName;
        /// "0" success, "1" no answer, "2" an answer that is no success.
        QString status;
        QString failData;
        QString time;
    };

    enum class Kind { Register, Login, ChapterKey };

    static RequestSeries &of(Kind kind);

    /// Sends the next request unless one is under way, the series is done, or its test values are
    /// not set.
    void run();

    int counter() const { return m_counter; }
    const QList<Record> &records() const { return m_records; }

    /// Empty when the settings that the series needs are empty.
    QString addressFor(int counter) const;

private:
    explicit RequestSeries(Kind kind);

    const Kind m_kind;
    int m_counter = 0;
    bool m_isBusy = false;
    QList<Record> m_records;
};

} // namespace ql
