/*
 * Starts a WebUploader on a free port and talks to it over real connections, checking both its
 * answers and what ends up on the disk. Ordinary requests go through Browser, while raw sockets,
 * SlowClient and TricklingUpload send requests that are partial, oversized or slow. The tests of
 * disk room come in pairs, where one method names the other to be run on a small disk. init()
 * gives each test an empty folder and a new server, and restart() replaces the server and the
 * browser together, as the browser is bound to the server's port.
 */
#include "LocalBooks/Wifi/WebUploader.h"
#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/Files/DiskRoom.h"
#include "LocalBooks/Support/Browser.h"
#include "LocalBooks/Support/SlowClient.h"
#include "Platform/Core/Home.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QStorageInfo>
#include <QTcpSocket>

#include <sys/socket.h>

#include <deque>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

/// More than a browser opens, and more than the threads that the server used to have.
constexpr int slowClientCount = 6;

} // namespace

class WebUploaderTest : public QObject
{
    Q_OBJECT

    const QString m_root = Home::library() + "/uploads";
    // Replaced by restart(), so a test that needs other time limits must call that before it
    // connects any client.
    std::unique_ptr<WebUploader> m_server;
    std::unique_ptr<Browser> m_browser;

    /// Whether the page comes promptly, as it does when nobody else is connected.
    bool answersPromptly()
    {
        // The limit of five seconds is generous for a busy machine, yet a server whose threads are
        // all held by other clients would overrun it or give no 200.
        QElapsedTimer clock;
        clock.start();
        const int status = m_browser->get("/").status;
        return status == 200 && clock.elapsed() < 5000;
    }

    // The new server is built before the old one is destroyed. Port 0 lets the system choose a
    // free port, so the two cannot clash, and the browser has to be made anew for the new port. A
    // failed QVERIFY returns from this helper alone, and the calling test goes on.
    void restart(const RequestTimes &times)
    {
        m_server = std::make_unique<WebUploader>(UploadFolder(m_root, {"txt", "epub"}), times);
        QVERIFY(m_server->start(0));
        m_browser = std::make_unique<Browser>(m_server->port());
    }

    /// All that the disk has beyond what must stay free, but a mebibyte.
    static qint64 nearlyAllTheRoom()
    {
        // One upload of this size fits, with a mebibyte to spare, but two at once do not. The
        // figure is taken anew at each call and follows what is on the disk at that moment.
        return QStorageInfo(Home::temporary()).bytesAvailable() - DiskRoom::standardReserve
               - (1 << 20);
    }

    // True for an empty list as well, so the callers first fill it and see the clients connected.
    static bool haveAllLeft(const std::deque<SlowClient> &clients)
    {
        return std::ranges::all_of(clients, &SlowClient::isClosed);
    }

    QStringList stored() const
    {
        // Hidden entries count too, so a leftover whose name begins with a dot would be noticed.
        return QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        // Uploads left by an earlier test would change the free names and the counts that the
        // tests compare.
        QDir(m_root).removeRecursively();
        QDir().mkpath(m_root);
        restart({});
    }

    void cleanup() { m_server.reset(); }

    void storesUploadsUnderFreeNames()
    {
        QVERIFY(m_browser->get("/").body.contains("WiFi传书"));

        QStringList announced;
        connect(m_server.get(), &WebUploader::didUploadFileAtPath, m_server.get(),
                [&](const QString &path) { announced << path; });
        // The content repeats a line break and two dashes, the way a multipart boundary begins, so
        // a parser that stops at a partial match would cut the file short. At 14 bytes a time it
        // comes to 1.4 million bytes, too much to arrive in one read.
        const QByteArray large = QByteArray("\r\n--0123456789").repeated(100000);
        QCOMPARE(m_browser->upload("三国.TXT", large).status, 200);
        QCOMPARE(m_browser->upload("三国.TXT", "second").status, 200);

        // The second upload gets a 1 before its extension instead of replacing the first. The
        // extension is accepted in capitals and kept so. The comparison is retried because the
        // signal may be delivered after the answer has reached the browser.
        QTRY_COMPARE(announced, QStringList({m_root + "/三国.TXT", m_root + "/三国1.TXT"}));
        QCOMPARE(readFile(announced[0]), large);
        QCOMPARE(readFile(announced[1]), "second");

        // The refused file is as large as the accepted one, so the answer must also get through
        // when a long body comes with the request.
        const Browser::Answer refused = m_browser->upload("a.exe", large);
        QCOMPARE(refused.status, 400);
        QVERIFY(refused.body.contains("不支持这种格式"));
        QCOMPARE(stored().size(), 2);
    }

    void shortensANameThatTheDiskCannotHold()
    {
        // Other systems count a name's length in characters, and this one in bytes.
        const QString title = QString("很长的书名").repeated(20);
        // The title has 100 characters, which take 300 bytes in UTF-8, while common Linux file
        // systems allow 255 bytes in a name.
        QCOMPARE(m_browser->upload(title + ".txt", "text").status, 200);
        QCOMPARE(m_browser->upload(title + ".txt", "again").status, 200);

        const QStringList names = stored();
        QCOMPARE(names.size(), 2);
        for (const QString &name : names) {
            // The shortened name keeps the start and the end of the title around an ellipsis, each
            // cut between whole characters, and the extension survives. Two names must remain, so
            // shortening may not make the second upload replace the first.
            QVERIFY2(name.startsWith("很长的书名") && name.contains("书名…很长")
                         && name.endsWith(".txt"),
                     qPrintable(name));
        }
    }

    void managesItems()
    {
        QCOMPARE(m_browser->post("/create?path=/sub").status, 200);
        QCOMPARE(m_browser->upload("a.txt", "abc", "?path=/sub/").status, 200);
        // A move is held to the accepted extensions like an upload, or a file could be brought in
        // as txt and then renamed to anything.
        QCOMPARE(m_browser->post("/move?oldPath=/sub/a.txt&newPath=/a.sh").status, 400);
        QCOMPARE(m_browser->post("/move?oldPath=/sub/a.txt&newPath=/.b.txt").status, 200);
        // A folder is listed without a size, and the 3 is the length of abc. The name with a
        // leading dot is listed too.
        QCOMPARE(m_browser->get("/list?path=/").body,
                 "[{\"name\":\"sub\"},{\"name\":\".b.txt\",\"size\":3}]");
        QCOMPARE(m_browser->post("/delete?path=/sub").status, 200);
        QCOMPARE(stored(), QStringList{".b.txt"});
    }

    void staysInsideItsFolder()
    {
        // Lies directly above the uploads folder, where a path with one step up would reach it.
        const QString outside = writeFile(Home::library() + "/outside.txt", "mine");
        // The folder part of an uploaded file's name is dropped, so this is stored as outside.txt
        // inside the folder. A path in the query that leads out is refused instead, as the next
        // line shows.
        QCOMPARE(m_browser->upload("../outside.txt", "theirs").status, 200);
        QCOMPARE(m_browser->upload("outside.txt", "theirs", "?path=..").status, 400);
        QCOMPARE(m_browser->get("/list?path=../").status, 400);
        // Besides paths that lead out, the list has three ways to name the uploads folder itself
        // for deletion: a slash, a path that cancels itself out, and no path at all.
        for (const char *target :
             {"/delete?path=../outside.txt", "/delete?path=/", "/delete?path=a/..", "/delete",
              "/create?path=../uploads2", "/move?oldPath=../outside.txt&newPath=in.txt",
              "/move?oldPath=outside.txt&newPath=../out.txt"}) {
            QVERIFY2(m_browser->post(target).status == 400, target);
        }

        m_browser->origin = "http://elsewhere.example";
        // The path is valid and the file exists, so the 403 can come from the foreign origin
        // alone. The file must still be stored afterwards.
        QCOMPARE(m_browser->post("/delete?path=outside.txt").status, 403);
        QCOMPARE(readFile(outside), "mine");
        QCOMPARE(stored(), QStringList{"outside.txt"});
    }

    void answersOnlyItsOwnNames_data()
    {
        // PORT and OWN are placeholders, which the test replaces once the server's port and the
        // machine's address are known.
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<bool>("isServed");
        QTest::newRow("loopback address") << QByteArray("127.0.0.1:PORT") << true;
        QTest::newRow("localhost") << QByteArray("LocalHost:PORT") << true;
        QTest::newRow("another loopback address") << QByteArray("127.0.0.2:PORT") << true;
        QTest::newRow("own address") << QByteArray("OWN:PORT") << true;
        QTest::newRow("another site") << QByteArray("evil.example:PORT") << false;
        QTest::newRow("a site named after an address")
            << QByteArray("127.0.0.1.evil.example:PORT") << false;
        QTest::newRow("another port") << QByteArray("127.0.0.1:1") << false;
        QTest::newRow("no port") << QByteArray("127.0.0.1") << false;
        QTest::newRow("a user") << QByteArray("me@127.0.0.1:PORT") << false;
        QTest::newRow("a path") << QByteArray("127.0.0.1:PORT/x") << false;
    }
    void answersOnlyItsOwnNames()
    {
        QFETCH(QByteArray, host);
        QFETCH(bool, isServed);
        const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
        // Takes the first IPv4 address that is not loopback. IPv6 is passed over, as its addresses
        // need brackets in a Host header.
        const auto own = std::ranges::find_if(addresses, [](const QHostAddress &address) {
            return !address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (host.startsWith("OWN") && own == addresses.end())
            QSKIP("This machine has no address but loopback");
        if (own != addresses.end())
            host.replace("OWN", own->toString().toUtf8());
        host.replace("PORT", QByteArray::number(m_server->port()));

        // A page whose site is made to point here afterwards asks as its own site.
        m_browser->host = host;
        // Origin and Host agree in each row, so a check that merely compares the two would let the
        // foreign names through. The host itself has to be recognised.
        m_browser->origin = "http://" + host;
        const int expected = isServed ? 200 : 403;
        QCOMPARE(m_browser->get("/list?path=/").status, expected);
        QCOMPARE(m_browser->post("/create?path=/sub").status, expected);
        QCOMPARE(m_browser->upload("a.txt", "text").status, expected);
        // When served, the folder sub and the file a.txt exist. When refused, neither request may
        // leave a trace.
        QCOMPARE(stored().size(), isServed ? 2 : 0);
    }

    void refusesAtOnceABodyLargerThanTheRoom()
    {
        // More than the whole disk, as other programs can free space before the server looks.
        const qint64 beyondTheRoom = QStorageInfo(Home::temporary()).bytesTotal() + 1;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        // Declares more than the disk can hold but sends about 50000 bytes, so the refusal must
        // rest on the declared length and not on a full disk.
        socket.write(
            QString("POST /upload HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n"
                    "Content-Length: %2\r\n"
                    "Content-Type: multipart/form-data; boundary=B\r\n\r\n--B\r\n"
                    "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n\r\n")
                .arg(m_server->port())
                .arg(beyondTheRoom)
                .toUtf8()
            + QByteArray(50000, 'x'));
        QTRY_VERIFY(socket.bytesAvailable() > 0 || socket.state() != QTcpSocket::ConnectedState);
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        // The bytes already received stay readable after the connection has closed, so the answer
        // can be read whole at this point.
        const QByteArray answer = socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        QVERIFY(answer.contains("无法保存，请检查剩余空间"));
        QVERIFY(QDir(Home::temporary()).entryList({"upload-*"}).isEmpty());
        QVERIFY(stored().isEmpty());
    }

    /// A body that does not say how large it is.
    void stopsABodyThatOutgrowsTheRoom()
    {
        // The string must match the name of the slot below, which holds the actual test.
        QL_VERIFY_ON_SMALL_DISK("uploadBeyondTheRoom", 96 << 20);
    }
    void uploadBeyondTheRoom()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(socket.waitForConnected());
        socket.write(QString("POST /upload HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n"
                             "Transfer-Encoding: chunked\r\n"
                             "Content-Type: multipart/form-data; boundary=B\r\n\r\n")
                         .arg(m_server->port())
                         .toUtf8());
        // Frames bytes as one chunk of a chunked body: the size in hexadecimal, then the data,
        // each ended by a line break. A mebibyte gets the size 100000, and an empty array gives
        // the chunk of size 0 that ends the body.
        const auto chunk = [](const QByteArray &bytes) {
            return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
        };
        socket.write(chunk("--B\r\nContent-Disposition: form-data; name=\"f\"; "
                           "filename=\"a.txt\"\r\n\r\n"));
        // Eighty mebibytes, on a disk where sixty-four must stay free.
        qint64 leastFree = QStorageInfo(Home::temporary()).bytesAvailable();
        const QByteArray piece(1 << 20, 'x');
        // Stops early if the server closes the connection, as it may do once the room has run out.
        for (int sent = 0; sent < 80 && socket.state() == QTcpSocket::ConnectedState; ++sent) {
            socket.write(chunk(piece));
            // Waits until less than one piece is still queued here, so that the free space is
            // measured close to what the server has really received.
            QTRY_VERIFY(socket.bytesToWrite() < (1 << 20));
            leastFree = std::min(leastFree, QStorageInfo(Home::temporary()).bytesAvailable());
        }
        socket.write(chunk("\r\n--B--\r\n") + chunk({}));
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);

        const QByteArray answer = socket.readAll();
        // The status is 400 and not the 413 of a declared length, since the lack of room shows
        // only while the body is being read.
        QVERIFY2(answer.startsWith("HTTP/1.1 400"), answer.constData());
        QVERIFY(answer.contains("无法保存，请检查剩余空间"));
        // Allows four mebibytes below the reserve, for writes by the system between two
        // measurements. With 64 to stay free, the lowest reading must be above 60.
        QVERIFY2(leastFree > DiskRoom::standardReserve - (4 << 20),
                 qPrintable(QString::number(leastFree)));
        QVERIFY(QDir(Home::temporary()).entryList({"upload-*"}).isEmpty());
        QVERIFY(stored().isEmpty());
    }

    /// Each would fit alone, and all four heads arrive before any body.
    void countsTheUploadsUnderWayAgainstTheNext()
    {
        QL_VERIFY_ON_SMALL_DISK("parallelUploadsBeyondTheRoom", 96 << 20);
    }
    void parallelUploadsBeyondTheRoom()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const QByteArray preamble = "--B\r\nContent-Disposition: form-data; name=\"f\"; "
                                    "filename=\"a.txt\"\r\n\r\n";
        const QByteArray epilogue = "\r\n--B--\r\n";
        // A disk of 96 mebibytes with 64 kept free leaves at most 32, so one upload of 30 fits and
        // a second does not.
        const qint64 size = 30 << 20;
        std::deque<QTcpSocket> uploads(4);
        for (QTcpSocket &socket : uploads) {
            socket.connectToHost(QHostAddress::LocalHost, m_server->port());
            QVERIFY(socket.waitForConnected());
            // The declared length covers the preamble, the file and the epilogue. The preamble
            // goes out at once and the file is held back, so the server has to decide on the
            // promised sizes.
            socket.write(QString("POST /upload HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n"
                                 "Content-Length: %2\r\n"
                                 "Content-Type: multipart/form-data; boundary=B\r\n\r\n")
                             .arg(m_server->port())
                             .arg(preamble.size() + size + epilogue.size())
                             .toUtf8()
                         + preamble);
        }
        // Counts the uploads that have a reply waiting or have been disconnected. The admitted one
        // shows neither, as its body is still awaited.
        const auto answered = [&] {
            return std::ranges::count_if(uploads, [](QTcpSocket &socket) {
                return socket.bytesAvailable() > 0
                       || socket.state() != QAbstractSocket::ConnectedState;
            });
        };
        QTRY_COMPARE(answered(), 3);

        // Which of the four is admitted depends on the order in which the server takes them, so it
        // is found by its silence. This has to follow the wait for three answers, or an upload not
        // yet refused could be picked.
        const auto admitted = std::ranges::find_if(
            uploads, [](QTcpSocket &socket) { return socket.bytesAvailable() == 0; });
        qint64 leastFree = QStorageInfo(Home::temporary()).bytesAvailable();
        const QByteArray piece(1 << 20, 'x');
        for (qint64 sent = 0; sent < size; sent += piece.size()) {
            admitted->write(piece);
            // Lets the event loop send the piece before the next is queued. Otherwise the whole
            // file would pile up in the socket, and the readings of free space would mean little.
            QTRY_VERIFY(admitted->bytesToWrite() < (1 << 20));
            leastFree = std::min(leastFree, QStorageInfo(Home::temporary()).bytesAvailable());
        }
        admitted->write(epilogue);
        QTRY_COMPARE(admitted->state(), QAbstractSocket::UnconnectedState);
        QVERIFY2(admitted->readAll().startsWith("HTTP/1.1 200"), "the first upload is kept");
        for (QTcpSocket &socket : uploads) {
            // Sockets have no equality of their own, so the admitted one is recognised by its
            // address.
            if (&socket != &*admitted)
                QVERIFY(socket.readAll().startsWith("HTTP/1.1 413"));
        }
        QVERIFY2(leastFree > DiskRoom::standardReserve - (4 << 20),
                 qPrintable(QString::number(leastFree)));
        // One entry, under the plain name, shows that the refused uploads stored nothing, although
        // all four sent the same file name.
        QCOMPARE(stored(), QStringList{"a.txt"});
    }

    /// An upload under way and an archive unpacked meanwhile share one room.
    void keepsTheReserveBesideAnUnpacking()
    {
        QL_VERIFY_ON_SMALL_DISK("uploadBesideAnUnpacking", 96 << 20);
    }
    void uploadBesideAnUnpacking()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        // Each fits in the room alone, and the archive takes a few kilobytes.
        const qint64 size = 20 << 20;
        // Zeros compress to almost nothing, so the archive hardly uses the room, while its content
        // needs the full 20 mebibytes. With the upload's 20 that makes 40, against at most 32
        // available.
        const QString archive = writeFile(Home::temporary() + "/zeros.zip",
                                          zipArchive({{"zeros.txt", QByteArray(size, 0)}}));
        const QByteArray preamble = "--B\r\nContent-Disposition: form-data; name=\"f\"; "
                                    "filename=\"a.txt\"\r\n\r\n";
        const QByteArray epilogue = "\r\n--B--\r\n";
        QTcpSocket upload;
        upload.connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(upload.waitForConnected());
        upload.write(QString("POST /upload HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n"
                             "Content-Length: %2\r\n"
                             "Content-Type: multipart/form-data; boundary=B\r\n\r\n")
                         .arg(m_server->port())
                         .arg(preamble.size() + size + epilogue.size())
                         .toUtf8()
                     + preamble);
        const auto freeSpace = [] { return QStorageInfo(Home::temporary()).bytesAvailable(); };
        const qint64 freeBefore = freeSpace();
        const QByteArray piece(1 << 20, 'x');
        upload.write(piece);
        // Once the first piece is on the disk, the upload has been promised its room.
        QTRY_VERIFY(freeSpace() <= freeBefore - piece.size() / 2);

        const Result<QStringList> unpacked =
            extractArchive(archive, ArchiveFormat::Zip, Home::temporary() + "/zeros");
        // The unpacking has to fail for want of room although 20 mebibytes may still look free,
        // since the upload has written just one of its own 20.
        QVERIFY(!unpacked);
        QCOMPARE(unpacked.failure().cause, Failure::Cause::NoRoom);

        qint64 leastFree = freeSpace();
        // Begins at one piece because the first was sent before the unpacking, so 19 more complete
        // the declared size.
        for (qint64 sent = piece.size(); sent < size; sent += piece.size()) {
            upload.write(piece);
            QTRY_VERIFY(upload.bytesToWrite() < (1 << 20));
            leastFree = std::min(leastFree, freeSpace());
        }
        upload.write(epilogue);
        QTRY_COMPARE(upload.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(upload.readAll().startsWith("HTTP/1.1 200"));
        QCOMPARE(stored(), QStringList{"a.txt"});
        // Measured once more after the upload has been stored, in case the last step took further
        // room.
        leastFree = std::min(leastFree, freeSpace());
        QVERIFY2(leastFree > DiskRoom::standardReserve - (4 << 20),
                 qPrintable(QString::number(leastFree)));
    }

    void keepsNothingOfABrokenTransfer()
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        socket.write("POST /upload HTTP/1.1\r\nContent-Length: 900000\r\n"
                     "Content-Type: multipart/form-data; boundary=B\r\n\r\n--B\r\n"
                     "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n\r\n"
                     + QByteArray(50000, 'x'));
        // What is still in Qt's buffer would be lost once the sending side is shut, so it has to
        // drain first. The shutdown then ends the body long before the 900000 bytes declared,
        // while the socket can still receive.
        QTRY_COMPARE(socket.bytesToWrite(), 0);
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        // Neither the temporary file nor a stored one may remain of the part that did arrive.
        QVERIFY(QDir(Home::temporary()).entryList({"upload-*"}).isEmpty());
        QVERIFY(stored().isEmpty());
    }

    void slowClientsLockNobodyOut()
    {
        // Short limits keep the test quick. The clients send something each 200 ms, well within
        // the second for a head, so that a limit renewed by each read would not end them.
        const RequestTimes times{.head = 1s, .longestHead = 2s};
        restart(times);
        QElapsedTimer clock;
        clock.start();
        // A deque leaves its elements in place as it grows at the end, so clients that are already
        // connected are not moved.
        std::deque<SlowClient> slow;
        for (int client = 0; client < slowClientCount; ++client)
            slow.emplace_back(m_server->port(), 200ms);
        QTRY_VERIFY(std::ranges::all_of(slow, &SlowClient::isConnected));
        QVERIFY(answersPromptly());

        // A line now and then would renew a time for each read for ever.
        QTRY_VERIFY_WITH_TIMEOUT(haveAllLeft(slow), 5000);
        QVERIFY2(clock.elapsed() >= times.head.count(),
                 qPrintable(QString::number(clock.elapsed())));
    }

    void limitsTheConnectionsOfOnePeer()
    {
        const QHostAddress peer("127.0.0.2");
        std::deque<SlowClient> idle;
        for (int client = 0; client < 8; ++client)
            idle.emplace_back(m_server->port(), 1s, false, peer);
        QTRY_VERIFY(std::ranges::all_of(idle, &SlowClient::isConnected));

        // Eight connections are the share of one peer, and the ninth is closed. The earlier ones
        // must survive it, as must service to the browser.
        const SlowClient oneTooMany(m_server->port(), 1s, false, peer);
        QTRY_VERIFY_WITH_TIMEOUT(oneTooMany.isClosed(), 1000);
        QVERIFY(std::ranges::all_of(idle, &SlowClient::isConnected));
        QVERIFY(answersPromptly());
    }

    /// Three hosts on the network take their shares, and the last threads are left to another.
    void servesAnotherPeerBesideTricklingUploads()
    {
        std::deque<TricklingUpload> uploads;
        for (int client = 0; client < 8; ++client) {
            // The peers take turns in the inner loop, so that their connections arrive mixed and
            // not one peer after another.
            for (const char *peer : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
                uploads.emplace_back(m_server->port(), 1s, 1 << 20, QHostAddress(peer));
        }
        // Waits until at least 16 of the 24 uploads are being served, so that the page is asked
        // for under real load.
        QTRY_VERIFY(std::ranges::count_if(uploads, &TricklingUpload::isServed) >= 16);
        QVERIFY(answersPromptly());
        QVERIFY(std::ranges::all_of(uploads, &TricklingUpload::isConnected));
    }

    /// Idle connections beyond a peer's share are closed as they come, however they interleave,
    /// and a burst of them is taken in whole.
    void servesAnotherPeerBesideIdleConnections()
    {
        std::deque<SlowClient> idle;
        for (int client = 0; client < 1000; ++client) {
            for (const char *peer : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
                idle.emplace_back(m_server->port(), 1s, false, QHostAddress(peer));
        }
        QVERIFY(answersPromptly());
        // What the server's queue drops seems connected to its client, or tries again later.
        QTRY_VERIFY(std::ranges::none_of(idle, &SlowClient::isConnecting));
        // Of the 3000 connections each of the three peers may keep 8, so 24 stay open and 2976
        // must be closed.
        QTRY_COMPARE(std::ranges::count_if(idle, &SlowClient::isClosed), idle.size() - 3 * 8);
    }

    /// The least rate holds for the body as a whole, and the room that it declared is free again.
    void cutsATricklingUpload()
    {
        // Only the limit for the body is set, and the other times keep their defaults.
        restart({.body = 1s});
        QElapsedTimer clock;
        clock.start();
        std::deque<TricklingUpload> both;
        for (int upload = 0; upload < 2; ++upload)
            both.emplace_back(m_server->port(), 100ms, nearlyAllTheRoom());
        const auto isRefused = [](TricklingUpload &upload) {
            return upload.answer().value_or("").startsWith("HTTP/1.1 413");
        };
        const auto isCut = [](TricklingUpload &upload) {
            const QByteArray answer = upload.answer().value_or("");
            return answer.startsWith("HTTP/1.1 400") && answer.contains("传输中断");
        };
        // Both declare nearly all the room, so whichever comes second is refused by its length.
        // The first is accepted and then cut for being too slow.
        QTRY_VERIFY(std::ranges::any_of(both, isRefused));
        QTRY_VERIFY_WITH_TIMEOUT(std::ranges::any_of(both, isCut), 5000);
        // The cut may not come before the second allowed for the body has passed.
        QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(stored().isEmpty());

        // Asks for nearly all the room again. If the cut upload still held its share, this one
        // would get 413 instead of being accepted and cut in its turn.
        TricklingUpload again(m_server->port(), 100ms, nearlyAllTheRoom());
        QTRY_VERIFY_WITH_TIMEOUT(again.answer(), 5000);
        QVERIFY2(isCut(again), again.answer()->constData());
        QVERIFY(stored().isEmpty());
    }

    void stopsAtOnceWithClientsConnected()
    {
        std::deque<SlowClient> slow;
        for (int client = 0; client < slowClientCount; ++client)
            slow.emplace_back(m_server->port(), 1s);
        QTRY_VERIFY(std::ranges::all_of(slow, &SlowClient::isConnected));
        // Adds a request in the middle of its body to the clients that have not finished their
        // heads, so that stop() has to interrupt both kinds of waiting.
        TricklingUpload upload(m_server->port(), 100ms, 1 << 20);
        QTRY_VERIFY(upload.isServed());

        QElapsedTimer clock;
        clock.start();
        m_server->stop();
        // Half a second is less than the one second between the slow clients' lines, so stop()
        // cannot simply wait for them to send again.
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_server->port(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(haveAllLeft(slow) && !upload.isConnected(), 500);
    }

    void reportsATakenPort()
    {
        // The second server is given the port that the first is still listening on. start() must
        // report the failure, and port() must stay 0, as it is after stop().
        WebUploader second(UploadFolder(m_root, {}));
        QVERIFY(!second.start(m_server->port()));
        QCOMPARE(second.port(), 0);
    }
};

QL_TEST(WebUploaderTest)
#include "WebUploaderTest.moc"
