/*
 * Downloads one file from a local server and checks what is left on disk, which headers were sent
 * and which error is reported. The server passes each request to `Site`, which serves the file,
 * pauses midway or gives a prepared answer. The fixture's `start` copies progress, validator and
 * outcome into members, and the tests wait for these to change. `init` makes a new site, folder
 * and server for each test and data row.
 */
#include "Network/Downloads/ResumableDownload.h"
#include "LocalServer/Server.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <mutex>
#include <optional>

using namespace ql;
using namespace ql::test;
using server::Request;
using server::Response;

namespace {

/// What the file server of the test serves, and what it was asked.
struct Site
{
    // Guards what `serve` changes with each request. A test takes it as well before it reads
    // `rangesAsked`.
    std::mutex mutex;
    QByteArray content;
    // The quotes belong to the entity tag, so the validator is compared with them included.
    QByteArray etag = "\"v1\"";
    /// Answers every request with this in place of the file, when set.
    std::optional<Response> override;
    /// Answers the next request alone with this.
    std::optional<Response> once;
    /// Stops after this many bytes, for a while, so that a test can cut in.
    qint64 pauseAt = -1;
    // The `Range` and `If-Range` headers of each request for the file, in order of arrival, also
    // of those that get a prepared answer.
    QList<std::pair<QByteArray, QByteArray>> rangesAsked;

    // Notes the request first, then picks the answer: `override` goes before `once`, and `once`
    // before the file. While `override` is set, `once` isn't used up.
    std::optional<Response> serve(const Request &request)
    {
        if (request.path != "/file")
            return std::nullopt;
        const std::scoped_lock lock(mutex);
        rangesAsked.append({request.header("range"), request.header("if-range")});
        if (override)
            return override;
        // `std::exchange` empties the member. Merely moving from an optional would leave it
        // engaged, and the next request would get the answer again.
        if (once)
            return std::exchange(once, std::nullopt);
        // The writer holds its own copies of the content and the pause, so it needs neither the
        // site nor its mutex while it sends.
        auto stream = std::make_shared<server::Stream>(
            server::Stream{.length = content.size(),
                           .write = [content = content, pauseAt = pauseAt](
                                        qint64 offset, qint64 length, const server::Sink &sink) {
                               const qint64 end = offset + length;
                               // Pauses only strictly inside the part asked for. With `pauseAt`
                               // 15000 the whole file stops after 15000 bytes, but a request from
                               // 15000 on runs through, and -1 never pauses.
                               if (pauseAt > offset && pauseAt < end) {
                                   if (!sink(content.mid(offset, pauseAt - offset)))
                                       return false;
                                   // Waits at most 50 times 20 ms, one second. The empty write
                                   // sends nothing, but its result ends the wait early once the
                                   // sink takes no more.
                                   for (int wait = 0; wait < 50 && sink({}); ++wait)
                                       QThread::msleep(20);
                                   offset = pauseAt;
                               }
                               return sink(content.mid(offset, end - offset));
                           }});
        return server::ranged(request, {.contentType = "application/octet-stream",
                                        .headers = {{"ETag", etag}},
                                        .stream = stream});
    }
};

// 40000 bytes that repeat the alphabet. Since 15000 isn't a multiple of 26, the byte there is `y`
// and not `a`, so a download continued from the wrong offset doesn't compare equal.
QByteArray sampleContent()
{
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

} // namespace

class ResumableDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_site = std::make_shared<Site>();
        m_site->content = sampleContent();
        // Each data row gets its own folder, so no partial file passes from one to the next.
        // Without a data row the tag is empty and `cleanPath` drops the slash left at the end.
        m_folder = scratchPath(
            QDir::cleanPath(QString(QTest::currentTestFunction()) + '/' + QTest::currentDataTag()));
        // The handler shares ownership of its site, which keeps that site alive for the old server
        // although `m_site` is replaced before `m_server`.
        m_server = std::make_unique<server::Server>(server::Options{
            .dataFolder = m_folder + "/server",
            .intercept = [site = m_site](const Request &request) { return site->serve(request); }});
        QVERIFY(m_server->start());
        m_validator.clear();
        m_received = 0;
        m_ended = false;
    }

    void goesOnFromThePartialFileWithRangeAndIfRange()
    {
        m_site->pauseAt = 15000;
        RequestHandle first = start({});
        // The server is now in its pause, so the cancel lands at exactly 15000 bytes; that makes
        // the size check below exact.
        QTRY_VERIFY(m_received >= 15000);
        first.cancel();
        QCOMPARE(QFile(partial()).size(), 15000);
        QCOMPARE(m_validator, QByteArray("\"v1\""));
        QVERIFY(!QFile::exists(destination()));

        // Continues from the partial file with the tag that the first download reported. The
        // returned handle is dropped, which must not cancel the download.
        start(m_validator);
        QTRY_VERIFY(m_ended);
        QVERIFY2(!m_error, qPrintable(m_error.description()));
        QCOMPARE(m_path, destination());
        QVERIFY(readFile(destination()) == m_site->content);
        QVERIFY(!QFile::exists(partial()));
        const std::scoped_lock lock(m_site->mutex);
        // The range starts at the size of the partial file, and `If-Range` carries the tag, so
        // that a changed file comes whole instead of as a part.
        QCOMPARE(m_site->rangesAsked.last(),
                 std::pair(QByteArray("bytes=15000-"), QByteArray("\"v1\"")));
    }

    void startsOverWhenTheFileChangedOrTheRangeIsMisplaced_data()
    {
        QTest::addColumn<bool>("changesVersion");
        QTest::newRow("a new version answers 200") << true;
        QTest::newRow("a range that starts elsewhere") << false;
    }

    void startsOverWhenTheFileChangedOrTheRangeIsMisplaced()
    {
        QFETCH(bool, changesVersion);
        // These 31 bytes must not survive in the result, although the validator passed below
        // claims that they belong to version `"v1"`.
        writeFile(partial(), "stale bytes of an older version");
        if (changesVersion) {
            m_site->etag = "\"v2\"";
        } else {
            // A 206 that starts at byte 0 doesn't continue a file of 31 bytes, so it must not be
            // appended. It is given once only, so the next request gets the real file.
            Response misplaced{
                .status = 206,
                .body = m_site->content.left(10),
                .headers = {{"Content-Range", "bytes 0-9/40000"}, {"ETag", "\"v1\""}}};
            m_site->once = misplaced;
        }
        start("\"v1\"");
        QTRY_VERIFY(m_ended);
        QVERIFY2(!m_error, qPrintable(m_error.description()));
        QVERIFY(readFile(destination()) == m_site->content);
        QCOMPARE(m_validator, changesVersion ? QByteArray("\"v2\"") : QByteArray("\"v1\""));
    }

    void failsOnAStatusOtherThan2xxAndKeepsNoFile()
    {
        // Set as `override`, so a repeated request would meet the 404 as well.
        m_site->override = Response::error(404);
        start({});
        QTRY_VERIFY(m_ended);
        QVERIFY(m_error.is(TransportError::HttpStatus));
        QVERIFY(!QFile::exists(destination()));
    }

    void neverReplacesAFileThatTookItsPlace()
    {
        // Another download's book holds the place that is chosen first.
        writeFile(destination(), "another book");
        // Counts how often a destination is asked for; it is shared so that copies of the callback
        // count together. `fetch_add` returns the old value: 0 gives the taken path, 1 and above
        // give `next`.
        const auto asked = std::make_shared<std::atomic_int>(0);
        const QString next = m_folder + "/book1.txt";
        std::optional<std::pair<NetworkError, QString>> moved;
        ResumableDownload::start(
            {.url = QUrl(m_server->baseUrl() + "/file"),
             .partialPath = partial(),
             .destination = [asked, taken = destination(),
                             next] { return asked->fetch_add(1) == 0 ? taken : next; }},
            this,
            [&](const NetworkError &error, const QString &path) { moved.emplace(error, path); });
        QTRY_VERIFY(moved);
        QVERIFY2(!moved->first, qPrintable(moved->first.description()));
        QCOMPARE(moved->second, next);
        // The file that was there first keeps its content, and the download ends up under the
        // second name.
        QCOMPARE(readFile(destination()), QByteArray("another book"));
        QVERIFY(readFile(next) == m_site->content);
        QVERIFY(!QFile::exists(partial()));
    }

    void refusesAnAddressThatIsNotTheWeb()
    {
        // The file exists, so the failure comes from the kind of address and not from a missing
        // file.
        const QString secret = writeFile(scratchPath("secret.txt"), "secret");
        bool ended = false;
        NetworkError error;
        ResumableDownload::start({.url = QUrl::fromLocalFile(secret),
                                  .partialPath = partial(),
                                  .destination = [this] { return destination(); }},
                                 this, [&](const NetworkError &e, const QString &) {
                                     ended = true;
                                     error = e;
                                 });
        QTRY_VERIFY(ended);
        QVERIFY(error.is(TransportError::BadAddress));
        QVERIFY(!QFile::exists(destination()));
    }

    void probesWithHeadAndGivesTheFinalHeaders()
    {
        std::optional<ResumableDownload::Probe> probe;
        ResumableDownload::probe(QUrl(m_server->baseUrl() + "/file"), std::chrono::seconds(5), this,
                                 [&](const ResumableDownload::Probe &answer) { probe = answer; });
        QTRY_VERIFY(probe);
        QCOMPARE(probe->status, 200);
        QCOMPARE(probe->headers.value("ETag"), "\"v1\"");
        // The length is that of the whole sample, 40000 bytes.
        QCOMPARE(probe->headers.value("Content-Length"), "40000");
    }

private:
    QString partial() const { return m_folder + "/file.part"; }
    QString destination() const { return m_folder + "/book.txt"; }

    RequestHandle start(const QByteArray &validator)
    {
        // Cleared before the new download starts, so a wait can't be satisfied by the end of an
        // earlier one in the same test. `m_error` and `m_path` keep their old values until the
        // download ends, so read them only after `m_ended`.
        m_ended = false;
        return ResumableDownload::start(
            {.url = QUrl(m_server->baseUrl() + "/file"),
             .partialPath = partial(),
             .validator = validator,
             .destination = [this] { return destination(); },
             .onProgress = [this](qint64 received, qint64) { m_received = received; },
             .onValidator = [this](const QByteArray &validator) { m_validator = validator; }},
            this, [this](const NetworkError &error, const QString &path) {
                m_ended = true;
                m_error = error;
                m_path = path;
            });
    }

    std::shared_ptr<Site> m_site;
    std::unique_ptr<server::Server> m_server;
    QString m_folder;
    QByteArray m_validator;
    qint64 m_received = 0;
    bool m_ended = false;
    NetworkError m_error;
    QString m_path;
};

QL_TEST(ResumableDownloadTest)
#include "ResumableDownloadTest.moc"
