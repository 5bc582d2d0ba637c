/*
 * Exercises the layer that carries the operations' requests: what goes over the wire, which error
 * a failure gives, how many requests run at once, and what is logged or shown without secrets.
 * Tests that send requests themselves mostly pass record(), whose callback appends to m_errors and
 * m_bodies together, so one index in both lists belongs to one finished request, in the order of
 * finishing. ScriptedServer leaves requests open until a test answers them, which lets a test fill
 * the queue, while TestServer answers by itself.
 */
#include "Foundation/Ads/Adv.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/UserConfig.h"
#include "Foundation/Log/Log.h"
#include "Network/Http/HttpSession.h"
#include "Network/NonQLNetworkService.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/ProcessEnd.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QDir>

using namespace ql;
using namespace ql::NetworkService;
using namespace ql::test;
using namespace std::chrono_literals;

class NetworkServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_errors.clear();
        m_bodies.clear();
    }

    void sendsTheEntityAsItIsAndTakesAnyStatus()
    {
        ScriptedServer server;
        // The address is already encoded: the password is "a&+%#=". Decoding it on the way would
        // split the query at '&', and encoding it again would turn "%26" into "%2526", so the
        // request line must repeat it exactly.
        sendRequestWithEntityCompletionBlcok({.url = server.url("/V3/a.ashx?&pw=a%26%2B%25%23%3D"),
                                              .method = HttpMethod::Post,
                                              .bodyData = "psn=1"},
                                             record());
        // value(0) gives an empty array until the request has come, so it can be polled. The blank
        // line ends the headers, and the body must follow it unchanged.
        QTRY_VERIFY(server.requests.value(0).endsWith("\r\n\r\npsn=1"));
        QVERIFY(server.requests[0].startsWith("POST /V3/a.ashx?&pw=a%26%2B%25%23%3D HTTP"));
        QVERIFY(server.requests[0].contains("application/x-www-form-urlencoded"));

        server.answer(0, "sorry", 500);
        QTRY_COMPARE(m_bodies, QByteArrayList{"sorry"});
        // A status of 500 is no transport error here; the body is handed on as it came.
        QVERIFY(!m_errors[0]);
    }

    void reportsWhyNoAnswerCame()
    {
        ScriptedServer server;
        sendRequestWithEntityCompletionBlcok({.url = "file:///etc/passwd"}, record());
        // Even an address that is refused at once is reported later, not from within the call.
        QVERIFY(m_errors.isEmpty());
        sendRequestWithEntityCompletionBlcok({.url = server.url()}, record());
        QTRY_COMPARE(server.requests.size(), 1);
        // The JSON is complete, but its 8 bytes fall short of the 100 announced, so closing the
        // connection must count as a failure and not as an answer.
        server.answerPartly(0, R"({"rs":1})", 100);
        server.close(0);
        QTRY_COMPARE(m_errors.size(), 2);
        QVERIFY(m_errors[0].is(TransportError::BadAddress));
        QVERIFY(m_errors[1].is(TransportError::ConnectionFailed));
    }

    void timesOutBehindHangingRequestsAndCancelsThem()
    {
        ScriptedServer server;
        for (int request = 0; request < 4; ++request)
            sendRequestWithEntityCompletionBlcok({.url = server.url("/hanging")}, record());
        // Of four requests three arrive, so three may run at once and the fourth waits its turn.
        QTRY_COMPARE(server.requests.size(), 3);

        // This request has no place to run in, yet its 50 ms count while it waits, so it times out
        // without being sent.
        sendRequestWithEntityCompletionBlcok({.url = server.url("/?pw=secret"), .timeout = 50ms},
                                             record());
        QTRY_COMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].is(TransportError::TimedOut));
        QVERIFY(!m_errors[0].description().contains("secret"));

        cancelAllTasks();
        // Sent right after the cancelling, this request must not be caught by it. It arrives as
        // index 3, which shows that the fourth hanging one was not sent at all.
        sendRequestWithEntityCompletionBlcok({.url = server.url("/after")}, record());
        QTRY_COMPARE(server.requests.size(), 4);
        QVERIFY(server.requests[3].startsWith("GET /after"));
        server.answer(3, "spared");
        // Six results: the timeout first, then the four cancelled requests at indexes 1 to 4, and
        // "spared" last.
        QTRY_COMPARE(m_errors.size(), 6);
        for (const NetworkError &error : m_errors.sliced(1, 4))
            QVERIFY(error.is(TransportError::Cancelled));
        QCOMPARE(m_bodies.last(), "spared");
    }

    void logsRefusalsWithoutSecrets()
    {
        TestServer server;
        // This call fails without a signed-in user but adds no log entry, and the next one
        // succeeds. The single message expected below is therefore the one of the refused login.
        QVERIFY(!call(getUserinfoWithRequestCompletionBlcok).isSucceed);
        QVERIFY(call(getHotbooksWithRequestCompletionBlcok).isSucceed);
        // The '&' in the password matters: hiding that stopped at it would leave "secret" to be
        // seen.
        const auto refused = call(userLoginWithRequestCompletionBlcok,
                                  {.userName = "nobody", .password = "a&secret"});
        // A refusal by the server is not a transport error, so the error stays empty.
        QVERIFY(!refused.error);
        QVERIFY(refused.requestUrl.contains("un=nobody") && !refused.requestUrl.contains("secret"));

        QTRY_COMPARE(loggedMessages().size(), 1);
        const QString message = loggedMessages().first();
        QVERIFY2(message.contains(";错误代码:(null);返回错误信息:用户名或密码错误 原始"),
                 qPrintable(message));
        QVERIFY(!message.contains("secret"));
    }

    void alertsADeveloperWithoutSecrets()
    {
        TestServer server;
        showScreen(new Screen);
        server.answerWith("getuserinfo", R"({"rs":-1,"tk":"secret"})");
        UserConfig::sharedInstance().setAlertNetworkError(true);
        call(getUserinfoWithRequestCompletionBlcok);
        // The alert shows the answer as it came, but with the value of the token masked.
        QVERIFY(waitForText(R"({"rs":-1,"tk":"***"})"));
        UserConfig::sharedInstance().setAlertNetworkError(false);
    }

    void theTestServerAnswersSomeRequestsAtRandom()
    {
        constexpr int requests = 60;
        TestServer server;
        server.answerAtRandom(true);
        for (int request = 0; request < requests; ++request) {
            sendRequestWithEntityCompletionBlcok({.url = server.url("/v1/Book/?op=getremkeyword")},
                                                 record());
        }
        QTRY_COMPARE(m_bodies.size(), requests);
        // Counts the bodies that come from the list of random answers. Which requests get one is
        // not known, so the checks ask only for at least one and not all.
        const auto canned = std::ranges::count_if(m_bodies, [](const QByteArray &body) {
            return TestServer::randomBodies().contains(body);
        });
        QVERIFY2(canned > 0 && canned < requests, qPrintable(QString::number(canned)));

        // Whatever comes, each operation ends with a result.
        int refused = 0;
        for (int request = 0; request < requests; ++request)
            refused += call(getAdsWithRequestCompletionBlock, {AdvType::Shelf}).verdict()
                       == ServerVerdict::Refused;
        QVERIFY(refused > 0 && refused < requests);
    }

    void sendsToOutsideServersTwoAtATime()
    {
        ScriptedServer server;
        // The timeout of 1 ms must not apply here: the second request is sent with it, is answered
        // much later and still delivers "ok".
        const NetworkEntity entity{.url = server.url(), .timeout = 1ms};
        // A request without a callback is allowed. It takes up a place like the others but leaves
        // no entry in m_bodies.
        NonQLNetworkService::sendRequestWithEntityCompletionBlcok(entity, nullptr);
        QTRY_COMPARE(server.requests.size(), 1);
        NonQLNetworkService::sendRequestWithEntityCompletionBlcok(entity, record());
        NonQLNetworkService::sendRequestWithEntityCompletionBlcok({.url = server.url("/third")},
                                                                  record());
        // Requests for content have places of their own: this one gets through as the third while
        // "/third" still waits behind the two outside ones.
        sendRequestWithEntityCompletionBlcok({.url = server.url("/content")}, record());
        QTRY_COMPARE(server.requests.size(), 3);
        QVERIFY(!server.requests.join().contains("/third"));

        // Answering the first request frees its place, and "/third" arrives as index 3.
        server.answer(0, "unheard");
        QTRY_COMPARE(server.requests.size(), 4);
        for (const int index : {1, 2, 3})
            server.answer(index, "ok");
        QTRY_COMPARE(m_bodies, QByteArrayList(3, "ok"));
    }

    /// Qt's network thread puts a request away once its answer has come. A session that goes after
    /// the application has stopped delivering events leaves that work there for good.
    void sessionsEndWhileTheirNetworkThreadsStillTakeWork()
    {
        // The child runs the slot below by its name and leaves its finding in a file, which is
        // read once the child has ended.
        QVERIFY(runInChildProcess("makesASessionAndEnds"));
        QCOMPARE(readFile(sessionEndRecord()), "taken");
    }

    void makesASessionAndEnds()
    {
        // Qt Test runs this slot in the ordinary run too, where this line keeps the rest from
        // being carried out.
        QL_ONLY_IN_CHILD_PROCESS();
        // The session is on the heap, so returning from this slot does not end it.
        recordWhetherItsEndIsTaken(*new HttpSession(1), sessionEndRecord());
    }

private:
    static QString sessionEndRecord() { return QDir(Home::path()).filePath("session.end"); }

    Completion<QByteArray> record()
    {
        return [this](const NetworkError &error, const QByteArray &body) {
            m_errors.append(error);
            m_bodies.append(body);
        };
    }

    static QStringList loggedMessages()
    {
        // Log entries are written in the background and have to be waited for before the cache is
        // read.
        waitForBackgroundWork();
        QStringList messages;
        for (const LogPtr &entry : QLDefaultCacheManager::cachedLogsActivity<QList<LogPtr>>())
            messages.append(entry->message);
        return messages;
    }

    QList<NetworkError> m_errors;
    QByteArrayList m_bodies;
};

QL_TEST(NetworkServiceTest)
#include "NetworkServiceTest.moc"
