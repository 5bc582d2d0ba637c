#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Log/Log.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"
#include "Support/Test.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::LoggerManager;

namespace {

QList<LogPtr> storedLogs()
{
    logOperationQueue().drain();
    return QLDefaultCacheManager::cachedLogsActivity<QList<LogPtr>>();
}

} // namespace

class LoggerManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLDefaultCacheManager::cacheLogsActivity(QList<LogPtr>()); }

    void dropsUnknownCodesAndWhatOneUserRepeats()
    {
        const auto logTwice = [] {
            logPWithErrorCodeMessage(LogErrorCode::RequestFailed, "same");
            logPWithErrorCodeMessage(LogErrorCode::GuestLoginFailed, "same");
            return storedLogs().size();
        };
        logPWithErrorCodeMessage(LogErrorCode(9999), "unknown");
        QCOMPARE(logTwice(), 2);
        test::signIn("first");
        QCOMPARE(logTwice(), 3);
        test::signIn("second");
        QCOMPARE(logTwice(), 4);
    }

    void aBookErrorNamesItsBook()
    {
        Book book;
        book.bid = 7;
        book.bookName = "山海";
        logBWithErrorCodeErrorBookMessage(LogErrorCode::ChapterEmpty, &book, DDLog("空"));
        WorkQueue::background().run([] {
            logBWithErrorCodeErrorBookMessage(LogErrorCode::ChapterEmpty, nullptr, DDLog("空"));
        });
        QTRY_COMPARE(storedLogs().size(), 2);

        const QList<LogPtr> logs = storedLogs();
        QCOMPARE(logs[0]->type, "章节无内容");
        QCOMPARE(logs[0]->message, "bookname:山海Message:空");
        QCOMPARE(logs[0]->bookId, "7");
        QCOMPARE(logs[1]->message, "bookname:(null)Message:空");
        QVERIFY(logs[0]->isEqual(*storedLogs()[0]));
        QVERIFY(!logs[1]->isEqual(*storedLogs()[1]));
    }

    void holdsNoSecret()
    {
        test::signIn()->tk = "hidden-token";
        logPWithErrorCodeMessage(LogErrorCode::RequestFailed, "URL:http://h/?un=li&pw=hidden");
        logCrash({.name = "std::runtime_error", .reason = R"({"tk":"hidden"})"});
        QCOMPARE(storedLogs().size(), 2);
        QVERIFY(archive(storedLogs()).contains("un=li"));
        QVERIFY(!archive(storedLogs()).contains("hidden"));
    }

    void idsRiseWhenTheClockDoesNot()
    {
        const QDateTime now({2100, 1, 1}, {0, 0}, Qt::UTC);
        for (const QDateTime &time : {now, now, now.addDays(-1)}) {
            Clock::setFixedTime(time);
            logCrash({.name = "same"});
        }
        const QList<LogPtr> logs = storedLogs();
        QCOMPARE(logs.size(), 3);
        QCOMPARE(logs[0]->time, now.addSecs(8 * 3600));
        for (qsizetype i = 0; i < logs.size(); ++i)
            QCOMPARE(logs[i]->logID.toLongLong(), now.toMSecsSinceEpoch() + i);
    }
};

QL_TEST(LoggerManagerTest)
#include "LoggerManagerTest.moc"
