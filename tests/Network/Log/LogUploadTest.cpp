/*
 * Checks which stored log records are sent to the log service and when they leave the store. Tests
 * write records through the logger, start an upload, and compare what the server received with
 * what storedLogs() still finds. The server reads its rules from a file, so writeRules() comes
 * before getUserLogConfig(). The store and the network status belong to the process, so init()
 * empties the one and fixes the other to WiFi before each test.
 */
#include "Network/Log/LogUpload.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Log/LoggerManager.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/Reachability.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QElapsedTimer>

using namespace ql;
using namespace ql::LoggerManager;
using namespace ql::test;

namespace {

QList<LogPtr> storedLogs()
{
    // Records are written on the log queue; without draining it, those just logged could be
    // missing from the result.
    logOperationQueue().drain();
    return allStoredLogs();
}

QList<int> codesOf(const QList<LogPtr> &logs)
{
    QList<int> codes;
    for (const LogPtr &log : logs)
        codes.append(int(log->errorCode));
    return codes;
}

/// The codes of the records that reached the log service.
QList<int> receivedCodes(const TestServer &server)
{
    QList<int> codes;
    for (const server::Request &request : server.requests("/api/LogApi/Put")) {
        // The body is JSON whose "data" is again JSON as text, so it is parsed twice. The code
        // inside is text as well: "1301" becomes 1301, and a missing one would show as 0.
        const QJsonObject upload = QJsonDocument::fromJson(request.body).object();
        const QJsonObject record =
            QJsonDocument::fromJson(upload["data"].toString().toUtf8()).object();
        codes.append(record["errorCode"].toString().toInt());
    }
    return codes;
}

void writeRules(const TestServer &server, const QByteArray &rules)
{
    QFile file(server.dataFolder() + "/log-config.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rules);
}

/// A public error, a crash, and two errors of one book with another of the same code without one.
void recordOneOfEach()
{
    Book book;
    book.bid = 7;
    // In the numbers that the tests compare, RequestFailed is 1301, ChapterEmpty is 2402 and a
    // crash is 3101.
    logPWithErrorCodeMessage(LogErrorCode::RequestFailed, DDLog("失败"));
    logBWithErrorCodeErrorBookMessage(LogErrorCode::ChapterEmpty, &book, DDLog("一"));
    logBWithErrorCodeErrorBookMessage(LogErrorCode::ChapterEmpty, &book, DDLog("二"));
    logBWithErrorCodeErrorBookMessage(LogErrorCode::ChapterEmpty, nullptr, DDLog("无书"));
    logCrash({.name = "崩溃"});
    // storedLogs() drains the queue, so all five records are in the store when the caller goes on.
    QCOMPARE(storedLogs().size(), 5);
}

LogConfigPtr rule(const QString &part, qint64 level)
{
    auto config = std::make_shared<LogConfig>();
    config->partname = part;
    config->level = level;
    return config;
}

} // namespace

class LogUploadTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QLDefaultCacheManager::cacheLogsActivity(QList<LogPtr>());
        Reachability::setFixedStatus(NetworkStatus::WiFi);
    }

    void rulesSelectTheirParts()
    {
        recordOneOfEach();
        const QList<LogPtr> stored = storedLogs();
        const auto select = [&](const QList<LogConfigPtr> &rules) {
            return codesOf(findLogsWithLogConfigs(rules, stored));
        };
        // For "public", level 1 takes the failed request, level 2 the crash and level 3 nothing. A
        // part of an unknown name selects nothing.
        QCOMPARE(select({rule("public", 1)}), QList<int>({1301}));
        QCOMPARE(select({rule("public", 2)}), QList<int>({3101}));
        QCOMPARE(select({rule("public", 3), rule("other", 1)}), QList<int>());
        // A book rule takes all three chapter errors, also the one recorded without a book.
        QCOMPARE(select({rule("book", 7)}), QList<int>({2402, 2402, 2402}));
        // Rules are applied one by one and their results are not merged, so a repeated rule
        // selects the same record twice.
        QCOMPARE(select({rule("public", 1), rule("public", 1)}), QList<int>({1301, 1301}));
    }

    void theUploadFormSpellsOutWhatIsMissing()
    {
        logCrash({.name = "崩溃"});
        // Missing values are sent as the text "(null)", not left out, and the code is sent as
        // text. The time names its offset from UTC.
        const QJsonObject form = LogJSON::dictionaryWithModel(*storedLogs().first());
        QCOMPARE(form["errorCode"].toString(), "3101");
        QCOMPARE(form["bookId"].toString(), "(null)");
        QCOMPARE(form["userUN"].toString(), "(null)");
        QVERIFY(form["time"].toString().endsWith(" +0000"));
    }

    void goingToTheBackgroundSendsAndRemovesOnlyWhatTheRulesSelect()
    {
        TestServer server;
        writeRules(server, R"([{"partname":"public","level":1},{"partname":"book","level":1}])");
        // The token holds '+', '/' and '=', which mean something else in a form: a bare '+' would
        // be read as a space. The last check wants it back unchanged.
        signIn("reader")->tk = "ab+c/d==";
        recordOneOfEach();
        getUserLogConfig();
        // Records go only after the service has taken them, so the store is polled. The crash has
        // level 2, which no rule here selects, and remains as the one record.
        QVERIFY(waitUntil([&] { return storedLogs().size() == 1; }));
        QCOMPARE(codesOf(storedLogs()), QList<int>({3101}));
        QCOMPARE(receivedCodes(server), QList<int>({1301, 2402, 2402, 2402}));
        QCOMPARE(server.requests("/brenmoor/getlogconfig").last().text("tk"), "ab+c/d==");
    }

    void aRecordThatIsRefusedStaysForNextTime()
    {
        TestServer server;
        writeRules(server, R"([{"partname":"public","level":2}])");
        // The refusal lies in the "code" of the body, so an answer having arrived is not enough to
        // remove a record.
        server.answerWith("/api/LogApi/Put", QByteArray(R"({"code":"500","code_msg":"忙"})"));
        logCrash({.name = "崩溃"});
        const QString id = storedLogs().first()->logID;
        getUserLogConfig();
        QVERIFY(waitUntil([&] { return !server.requests("/api/LogApi/Put").isEmpty(); }));
        QCOMPARE(storedLogs().size(), 1);
        // The same id shows that the old record was kept, not replaced by a new one.
        QCOMPARE(storedLogs().first()->logID, id);

        server.answerWith("/api/LogApi/Put", QByteArray(R"({"code":"200"})"));
        getUserLogConfig();
        QVERIFY(waitUntil([&] { return storedLogs().isEmpty(); }));
    }

    void offWiFiOnlyTheRulesAreAskedFor()
    {
        TestServer server;
        Reachability::setFixedStatus(NetworkStatus::Cellular);
        recordOneOfEach();
        getUserLogConfig();
        // The rules request is awaited first; before it, an empty list of uploads would prove
        // nothing.
        QVERIFY(waitUntil([&] { return !server.requests("/brenmoor/getlogconfig").isEmpty(); }));
        QCOMPARE(storedLogs().size(), 5);
        QVERIFY(server.requests("/api/LogApi/Put").isEmpty());
    }

    void theDeveloperUploadSendsEverything()
    {
        TestServer server;
        recordOneOfEach();
        uploadUserAllLogs();
        QVERIFY(waitUntil([&] { return storedLogs().isEmpty(); }));
        QCOMPARE(receivedCodes(server).size(), 5);
        // This upload takes every record, the crash included, without asking for rules.
        QVERIFY(server.requests("/brenmoor/getlogconfig").isEmpty());
    }

    // Last, since the process counts as ending from then on.
    void endingTheProcessGivesUpTheUploadAndKeepsTheRecords()
    {
        // This server gives no answer of its own, so the upload hangs until it is given up.
        ScriptedServer silent;
        Config::setForThisRun("logServiceHost", silent.url());
        logCrash({.name = "崩溃"});
        uploadUserAllLogs();
        // A second call while the first upload is still running must not send the record again;
        // the count of one request below checks this.
        uploadUserAllLogs();
        QVERIFY(waitUntil([&] { return !silent.requests.isEmpty(); }));
        QElapsedTimer clock;
        clock.start();
        LifeCycle::terminate();
        // Ending has to give up the hanging upload within 3000 ms. The service never accepted the
        // record, so it must still be stored.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(silent.requests.size(), 1);
        QCOMPARE(storedLogs().size(), 1);
    }
};

QL_TEST(LogUploadTest)
#include "LogUploadTest.moc"
