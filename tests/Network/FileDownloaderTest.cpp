/*
 * Runs downloads against a scripted server and checks what reaches the disk, the progress callback
 * and the completion callback. A test starts downloads through start(), waits until the server has
 * recorded the request, answers it by index, whole or in part, and then polls until the completion
 * callback has filled m_errors. Before each test, init() makes a new server and clears the
 * recorded results, so request and error indexes start at 0 again.
 */
#include "Network/Downloads/FileDownloader.h"
#include "ServerSupport/ScriptedServer.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

class FileDownloaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_server = std::make_unique<ScriptedServer>();
        m_folder = scratchPath(QTest::currentTestFunction());
        m_progress = {};
        m_errors.clear();
    }

    void placesTheFileOnlyWhenItIsWhole()
    {
        // 3 << 20 is 3,145,728 bytes. m_progress keeps just the latest report, so the comparison
        // below is about the last one, where received equals total.
        const QByteArray body(3 << 20, 'x');
        // The folder "new" is not made here, so the download has to create it.
        start("new/book.epub", this);
        QTRY_COMPARE(m_server->requests.size(), 1);
        m_server->answer(0, body);
        QTRY_COMPARE(m_errors.size(), 1);
        QVERIFY(!m_errors[0]);
        QCOMPARE(m_progress, std::pair(qint64(body.size()), qint64(body.size())));
        QVERIFY(readFile(m_folder + "/new/book.epub") == body);
    }

    void keepsTheOldFileThroughEveryFailure()
    {
        const QString path = writeFile(m_folder + "/book", "old");
        const std::pair<TransportError, std::function<void(qsizetype)>> failures[] = {
            {TransportError::HttpStatus, [&](qsizetype at) { m_server->answer(at, "gone", 404); }},
            {TransportError::EmptyFile, [&](qsizetype at) { m_server->answer(at, ""); }},
            {TransportError::UnusableContent,
             [&](qsizetype at) { m_server->answer(at, refusedBody); }},
            {TransportError::ConnectionFailed,
             [&](qsizetype at) {
                 // Sends the 4 bytes of "half" out of 8 announced, so closing the connection cuts
                 // the body short.
                 m_server->answerPartly(at, "half", 8);
                 m_server->close(at);
             }},
        };
        for (const auto &[kind, answer] : failures) {
            // Each pass adds one request and one error, so the error count is also the index of
            // the next request.
            const qsizetype index = m_errors.size();
            start("book", this);
            QTRY_COMPARE(m_server->requests.size(), index + 1);
            answer(index);
            QTRY_COMPARE(m_errors.size(), index + 1);
            QVERIFY2(m_errors.last().is(kind), qPrintable(m_errors.last().description()));
            QCOMPARE(readFile(path), "old");
        }
        // No failed attempt may leave a second file in this listing beside the old one.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), {"book"});
    }

    void stopsAtAWriteFailure()
    {
        // A plain file stands where the target needs a folder. The body stays at 4 of 8 bytes, so
        // the error has to come without waiting for its end.
        writeFile(m_folder + "/not-a-folder", "x");
        start("not-a-folder/book", this);
        QTRY_COMPARE(m_server->requests.size(), 1);
        m_server->answerPartly(0, "half", 8);
        QTRY_COMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].is(TransportError::WriteFailed));
    }

    void endsSilentlyWhenCancelledOrOrphaned()
    {
        auto receiver = std::make_unique<QObject>();
        RequestHandle cancelled = start("cancelled", this);
        start("orphaned", receiver.get());
        QTRY_COMPARE(m_server->requests.size(), 2);
        m_server->answerPartly(0, "half", 8);
        m_server->answerPartly(1, "half", 8);
        // Both downloads report into m_progress, so 4 shows that at least one has taken its bytes
        // before they are ended.
        QTRY_COMPARE(m_progress.first, 4);

        cancelled.cancel();
        receiver.reset();
        // The dropped connections are awaited first; before that, an empty error list would prove
        // nothing.
        QTRY_VERIFY(!m_server->isConnected(0) && !m_server->isConnected(1));
        QVERIFY(m_errors.isEmpty());
        QTRY_VERIFY(QDir(m_folder).isEmpty());
    }

private:
    /// The one body that the check of every download refuses.
    static constexpr char refusedBody[] = "not what was asked for";

    RequestHandle start(const QString &name, const QObject *receiver)
    {
        // A default-made NetworkError stands for no error, so a body other than refusedBody
        // passes.
        const auto check = [](const QByteArray &body) {
            return body == refusedBody ? NetworkError::transport(TransportError::UnusableContent)
                                       : NetworkError();
        };
        return FileDownloader::start({QUrl(m_server->url()), m_folder + '/' + name,
                                      [this](qint64 received, qint64 total) {
                                          m_progress = {received, total};
                                      },
                                      check},
                                     receiver,
                                     [this](const NetworkError &error) { m_errors.append(error); });
    }

    std::unique_ptr<ScriptedServer> m_server;
    QString m_folder;
    std::pair<qint64, qint64> m_progress;
    QList<NetworkError> m_errors;
};

QL_TEST(FileDownloaderTest)
#include "FileDownloaderTest.moc"
