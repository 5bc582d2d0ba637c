/*
 * Runs the local HTTP server in the test process and talks to it over real sockets. Most tests
 * hand the server an intercept function, which answers chosen paths with a fixed body or a stream
 * and returns nothing for the rest. The same 26 letters serve as both file and stream, so a byte
 * offset can be read off as a letter. The tests cover byte ranges, HEAD, streams that run beside
 * other requests, shutdown in the middle of a stream, and the separate address of an origin.
 */
#include "LocalServer/Http/Message.h"
#include "LocalServer/Server.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <atomic>

using namespace ql;
using namespace ql::test;
using server::Origin;
using server::Request;
using server::Response;

namespace {

struct Answer
{
    // Stays 0 when no HTTP answer arrived, because the missing attribute converts to 0.
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    QByteArray contentLength;
};

// Sends one request and blocks in a local event loop until it finishes. Headers are set raw, so a
// test can send Range and If-Range exactly as written, and the verb is free so that HEAD takes the
// same path.
Answer fetch(const QString &url, const QList<std::pair<QByteArray, QByteArray>> &fields = {},
             const QByteArray &verb = "GET")
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    for (const auto &[name, value] : fields)
        request.setRawHeader(name, value);
    QNetworkReply *reply = manager.sendCustomRequest(request, verb);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // All that a test needs is copied out here, because the reply belongs to a manager that dies
    // with this function.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->readAll(), reply->rawHeader("Content-Range"),
                  reply->rawHeader("Content-Length")};
    reply->deleteLater();
    return answer;
}

const QByteArray alphabet = "abcdefghijklmnopqrstuvwxyz";

Response alphabetFile()
{
    // The quotes are part of the ETag value; If-Range has to repeat them to match.
    return {.contentType = "text/plain", .body = alphabet, .headers = {{"ETag", "\"v1\""}}};
}

/// The alphabet, written a letter at a time, with a pause after each.
Response slowAlphabet(int pauseMs)
{
    // The writer honours the offset and length it is given, so a range costs only its own letters:
    // offset 2 and length 3 send "cde". It returns false as soon as the sink refuses a piece, and
    // true once the whole span is out.
    auto stream = std::make_shared<server::Stream>(server::Stream{
        .length = alphabet.size(),
        .write =
            [pauseMs](qint64 offset, qint64 length, const server::Sink &sink) {
                for (qint64 at = offset; at < offset + length; ++at) {
                    if (!sink(alphabet.sliced(at, 1)))
                        return false;
                    QThread::msleep(pauseMs);
                }
                return true;
            },
    });
    return {.contentType = "text/plain", .stream = stream};
}

} // namespace

class ServerHttpTest : public QObject
{
    Q_OBJECT

private slots:
    void cutsTheRangeThatIsAskedFor_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QByteArray>("ifRange");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");

        // Offsets run from 0 to 25. Without a Range header the whole body comes with 200 and no
        // Content-Range.
        QTest::newRow("none") << QByteArray() << QByteArray() << 200 << alphabet << QByteArray();
        QTest::newRow("closed") << QByteArray("bytes=2-4") << QByteArray() << 206
                                << QByteArray("cde") << QByteArray("bytes 2-4/26");
        // An open range runs to the last byte: 23 to 25 is "xyz".
        QTest::newRow("open") << QByteArray("bytes=23-") << QByteArray() << 206 << QByteArray("xyz")
                              << QByteArray("bytes 23-25/26");
        // A suffix counts back from the end: the last 2 of 26 bytes start at 26 - 2 = 24.
        QTest::newRow("suffix") << QByteArray("bytes=-2") << QByteArray() << 206 << QByteArray("yz")
                                << QByteArray("bytes 24-25/26");
        // Offset 26 is the first one past the end, so nothing can be cut. The answer names the
        // total size alone, and its body is the status number as text.
        QTest::newRow("past the end") << QByteArray("bytes=26-") << QByteArray() << 416
                                      << QByteArray("416") << QByteArray("bytes */26");
        // An end beyond the body is cut back to 25 and is not an error, as long as the start lies
        // inside.
        QTest::newRow("last byte clipped") << QByteArray("bytes=25-99") << QByteArray() << 206
                                           << QByteArray("z") << QByteArray("bytes 25-25/26");
        QTest::newRow("same version") << QByteArray("bytes=0-0") << QByteArray("\"v1\"") << 206
                                      << QByteArray("a") << QByteArray("bytes 0-0/26");
        // The client holds part of another version, so a slice of this one would not fit it; the
        // whole body is sent with 200 instead of 206.
        QTest::newRow("another version")
            << QByteArray("bytes=0-0") << QByteArray("\"v2\"") << 200 << alphabet << QByteArray();
        // More than one range in a header is answered as if none had been asked for.
        QTest::newRow("several ranges")
            << QByteArray("bytes=0-1,4-5") << QByteArray() << 200 << alphabet << QByteArray();
    }

    void cutsTheRangeThatIsAskedFor()
    {
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, ifRange);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);

        // Both paths pass through the same range code, one with its body in memory and the other
        // with a writer, and must give the same answers.
        const auto serve = [](const Request &request) -> std::optional<Response> {
            if (request.path == "/file")
                return server::ranged(request, alphabetFile());
            if (request.path == "/stream")
                return server::ranged(request, slowAlphabet(0));
            return std::nullopt;
        };
        server::Server server({.dataFolder = scratchPath("ranges"), .intercept = serve});
        QVERIFY(server.start());

        // Empty columns send no header at all, which is different from sending an empty one.
        QList<std::pair<QByteArray, QByteArray>> fields;
        if (!range.isEmpty())
            fields.append({"Range", range});
        if (!ifRange.isEmpty())
            fields.append({"If-Range", ifRange});
        for (const QString path : {"/file", "/stream"}) {
            if (path == "/stream" && !ifRange.isEmpty())
                continue; // the stream has no validator to compare
            const Answer answer = fetch(server.baseUrl() + path, fields);
            QCOMPARE(answer.status, status);
            QCOMPARE(answer.body, body);
            QCOMPARE(answer.contentRange, contentRange);
        }
    }

    void answersHeadWithTheLengthAndNoBody()
    {
        const auto serve = [](const Request &request) -> std::optional<Response> {
            // A failure here ends the program at once, unlike QVERIFY, which would need to return
            // from a void test function.
            QTEST_ASSERT(request.method == Request::Method::Head);
            return server::ranged(request, slowAlphabet(0));
        };
        server::Server server({.dataFolder = scratchPath("head"), .intercept = serve});
        QVERIFY(server.start());

        const Answer answer = fetch(server.baseUrl() + "/stream", {}, "HEAD");
        QCOMPARE(answer.status, 200);
        // The length is that of the body a GET would bring, 26, though no byte of it is sent.
        QCOMPARE(answer.contentLength, QByteArray::number(alphabet.size()));
        QVERIFY(answer.body.isEmpty());
    }

    void leavesRangesOfOrdinaryAnswersAlone()
    {
        server::Server server({.dataFolder = scratchPath("plain")});
        QVERIFY(server.start());
        const Answer answer =
            fetch(server.baseUrl() + "/online-parameters", {{"Range", "bytes=0-3"}});
        QCOMPARE(answer.status, 200);
        // The name looked for is longer than the four bytes asked for, so finding it shows that
        // the answer was not cut.
        QVERIFY(answer.body.contains("reviewingShortVersion"));
    }

    void streamsWithoutHoldingUpOtherRequests()
    {
        // Chunked, with no length, and slow: about a second in all.
        const auto serve = [](const Request &request) -> std::optional<Response> {
            if (request.path != "/slow")
                return std::nullopt;
            // 26 letters at 40 ms each take at least 1040 ms.
            Response slow = slowAlphabet(40);
            // A copy is changed, and the first stream is left as it was. The new writer captures
            // that first stream, which keeps it alive for as long as the writer may run.
            auto unsized = std::make_shared<server::Stream>(*slow.stream);
            unsized->length.reset();
            // With no length there is no meaningful span to pass on, so the arguments are ignored
            // and the full 0 to 26 is given to the inner writer.
            unsized->write = [inner = slow.stream](qint64, qint64, const server::Sink &sink) {
                return inner->write(0, alphabet.size(), sink);
            };
            slow.stream = unsized;
            return slow;
        };
        server::Server server({.dataFolder = scratchPath("slow"), .intercept = serve});
        QVERIFY(server.start());

        QNetworkAccessManager manager;
        QNetworkReply *slow = manager.get(QNetworkRequest(QUrl(server.baseUrl() + "/slow")));
        // Waits for the first bytes, so that the stream is known to be running before the other
        // request is timed.
        QTRY_VERIFY(slow->bytesAvailable() > 0);

        QElapsedTimer timer;
        timer.start();
        QVERIFY(fetch(server.baseUrl() + "/online-parameters").body.contains("reviewing"));
        // If requests were served one after another, this one would wait for the rest of the
        // stream, close to a second; 500 ms tells the two apart.
        QVERIFY2(timer.elapsed() < 500, "a slow stream held up another request");

        QTRY_VERIFY_WITH_TIMEOUT(slow->isFinished(), 5000);
        QCOMPARE(slow->readAll().size() + 0, alphabet.size());
        // A stream without a length can't announce one.
        QVERIFY(slow->rawHeader("Content-Length").isEmpty());
        delete slow;
    }

    void stopsAStreamWhenTheServerStops()
    {
        // Atomic because the writer may set it on a different thread from the one that reads it.
        // It is declared before the server, so it outlives the writer that refers to it.
        std::atomic<bool> cut = false;
        const auto serve = [&cut](const Request &) -> std::optional<Response> {
            auto endless = std::make_shared<server::Stream>(server::Stream{
                .write =
                    [&cut](qint64, qint64, const server::Sink &sink) {
                        // The loop has no end of its own: it leaves only when the sink returns
                        // false, so the flag proves that the server cut the stream.
                        while (sink(QByteArray(1024, 'x')))
                            QThread::msleep(5);
                        cut = true;
                        return false;
                    },
            });
            return Response{.contentType = "text/plain", .stream = endless};
        };
        auto server = std::make_unique<server::Server>(
            server::Options{.dataFolder = scratchPath("endless"), .intercept = serve});
        QVERIFY(server->start());

        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server->baseUrl() + "/any")));
        QTRY_VERIFY(reply->bytesAvailable() > 0);
        QElapsedTimer timer;
        timer.start();
        // Destroying the server is the stop under test. The flag is read straight afterwards
        // without waiting, so the destructor must not return before the writer has.
        server.reset();
        QVERIFY(cut);
        QVERIFY(timer.elapsed() < 2000);
        // The client learns of the closed connection through its event loop, hence the wait.
        QTRY_VERIFY(reply->isFinished());
        delete reply;
    }

    void keepsEachOriginsPathsToItself()
    {
        server::Server server({.dataFolder = scratchPath("origins")});
        QVERIFY(server.start());
        // Origins share one port and differ in their loopback address, so the host tells them
        // apart.
        QCOMPARE(QUrl(server.baseUrl(Origin::OpenWeb)).host(), "127.0.0.4");
        QCOMPARE(QUrl(server.baseUrl(Origin::OpenWeb)).port(), QUrl(server.baseUrl()).port());

        QCOMPARE(fetch(server.baseUrl() + "/online-parameters").status, 200);
        // The path that the default origin answers with 200 is unknown to these three.
        for (const Origin origin : {Origin::OpenWeb, Origin::WoRead, Origin::HeRead})
            QCOMPARE(fetch(server.baseUrl(origin) + "/online-parameters").status, 404);
    }
};

QL_TEST(ServerHttpTest)
#include "ServerHttpTest.moc"
