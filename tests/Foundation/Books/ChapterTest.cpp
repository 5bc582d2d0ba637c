/*
 * Checks why a chapter may be read and when that reason ends, with the clock set by hand around
 * the last moment. The data rows vary the user's membership and the book's free period;
 * lockChapter() turns them into a lock, and canReadChapter() is then asked at the limit and a
 * second later. A further test covers the test-server setting, where the free period is given to
 * the minute.
 */
#include "Foundation/Books/Book.h"
#include "Foundation/Config/Config.h"
#include "Platform/Core/Clock.h"
#include "Support/Test.h"
#include "Support/Users.h"

using namespace ql;

namespace {

const QDateTime noon(QDate(2016, 5, 4), QTime(12, 0));
// A last day such as 2016-05-04 counts in full, up to and including this first instant of the next
// day.
const QDateTime midnight = noon.date().addDays(1).startOfDay();

} // namespace

class ChapterTest : public QObject
{
    Q_OBJECT

private slots:
    void lockLastsAsLongAsItsReason_data()
    {
        QTest::addColumn<QString>("vipUntil");
        QTest::addColumn<bool>("vipMustPay");
        QTest::addColumn<QString>("freeUntil");
        QTest::addColumn<ChapterLockType>("lock");

        using enum ChapterLockType;
        // Membership comes before the free period, and the lock stays tied to it: when it ends,
        // the chapter closes although the book is free until 2099.
        QTest::newRow("member") << "2016-05-04" << false << "2099-01-01" << Vip;
        QTest::newRow("member who paid") << "2016-05-04" << true << "" << Bought;
        QTest::newRow("former member") << "2016-05-03" << false << "" << Bought;
        // A date that cannot be read counts as no membership, not as one without an end.
        QTest::newRow("unreadable date") << "2099/01/01" << false << "" << Bought;
        QTest::newRow("free period") << "" << false << "2016-05-04" << FreePeriod;
    }

    void lockLastsAsLongAsItsReason()
    {
        QFETCH(QString, vipUntil);
        QFETCH(bool, vipMustPay);
        QFETCH(QString, freeUntil);
        QFETCH(ChapterLockType, lock);
        test::signIn()->ulve = vipUntil;
        Book book;
        book.bid = 5;
        book.ivippay = vipMustPay;
        book.ifl = !freeUntil.isEmpty();
        book.ifld = freeUntil;

        Clock::setFixedTime(noon);
        Chapter chapter;
        chapter.bid = 5;
        chapter.lockChapter(book);
        QCOMPARE(chapter.lockType, lock);

        Clock::setFixedTime(midnight);
        QVERIFY(chapter.canReadChapter(book));
        Clock::setFixedTime(midnight.addSecs(1));
        // A bought chapter stays open, while the other two locks end with the day.
        QCOMPARE(chapter.canReadChapter(book), lock == ChapterLockType::Bought);
    }

    void freePeriodEndsAtAMinuteOnTestServers()
    {
        test::signIn();
        Config::setForThisRun("isHttpTest", "1");
        Book book;
        book.bid = 6;
        book.ifld = "2016-05-04 12:00";
        Chapter chapter;
        chapter.bid = 6;
        chapter.lockType = ChapterLockType::FreePeriod;

        Clock::setFixedTime(noon);
        QVERIFY(chapter.canReadChapter(book));
        Clock::setFixedTime(noon.addSecs(1));
        QVERIFY(!chapter.canReadChapter(book));
        // With this setting a date without a time cannot be read, and the chapter is closed even
        // though the day lies far ahead.
        book.ifld = "2099-01-01";
        QVERIFY(!chapter.canReadChapter(book));
    }
};

QL_TEST(ChapterTest)
#include "ChapterTest.moc"
