#include "Foundation/Text/Dates.h"
#include "Platform/Core/Clock.h"
#include "Support/Test.h"

#include <ctime>

using namespace ql;

class DatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "CST-8");
        tzset();
    }

    void serverTextsAreInLocalTime()
    {
        const QDateTime moment({2016, 5, 1}, {5, 7}, Qt::UTC);
        QCOMPARE(converToDate("2016-05-01 13:07:00"), moment);
        QCOMPARE(converToStringConnectByAddSymbol(moment), "2016-05-01+13:07:00");
        QCOMPARE(dateComponents(moment).weekday, 1);
        QVERIFY(!converToDate("2016-05-01").isValid());
        QVERIFY(!isTheSameDayWithDate({}, {}));
    }

    void labelsThePast_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("date");
        const auto row = [](const char *now, const char *date, const char *label) {
            QTest::newRow(label) << now << date;
        };
        row("2016-05-04 13:00:00", "2016-05-04 12:59:01", "刚刚");
        row("2016-05-04 13:00:00", "2016-05-04 12:00:01", "59分钟前");
        row("2016-05-04 09:00:00", "2016-05-04 06:50:00", "2小时前");
        row("2016-01-01 00:05:00", "2015-12-31 23:55:00", "昨天23:55");
        row("2016-05-04 13:00:00", "2016-05-02 23:59:00", "05-02");
        row("2016-01-02 00:00:00", "2015-12-31 12:00:00", "2015-12-31");
    }

    void labelsThePast()
    {
        QFETCH(QString, now);
        QFETCH(QString, date);
        Clock::setFixedTime(converToDate(now));
        QCOMPARE(DateTool::comparingWithDate(converToDate(date).toUTC()), QTest::currentDataTag());
    }

    void readsAnEnglishDateWithItsOffset()
    {
        Clock::setFixedTime(converToDate("2016-05-04 13:10:00"));
        QCOMPARE(DateTool::comparingWithString("Wed May 04 06:07:00 +0100 2016"), "3分钟前");
    }
};

QL_TEST(DatesTest)
#include "DatesTest.moc"
