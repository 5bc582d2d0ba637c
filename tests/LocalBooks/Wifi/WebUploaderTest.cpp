#include "LocalBooks/Wifi/WebUploader.h"
#include "LocalBooks/Support/Browser.h"
#include "Platform/Core/Home.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>
#include <QTcpSocket>

#include <sys/socket.h>

using namespace ql;
using namespace ql::test;

class WebUploaderTest : public QObject
{
    Q_OBJECT

    const QString m_root = Home::library() + "/uploads";
    std::unique_ptr<WebUploader> m_server;
    std::unique_ptr<Browser> m_browser;

    QStringList stored() const
    {
        return QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        QDir(m_root).removeRecursively();
        QDir().mkpath(m_root);
        m_server = std::make_unique<WebUploader>(UploadFolder(m_root, {"txt", "epub"}));
        QVERIFY(m_server->start(0));
        m_browser = std::make_unique<Browser>(m_server->port());
    }

    void cleanup() { m_server.reset(); }

    void storesUploadsUnderFreeNames()
    {
        QVERIFY(m_browser->get("/").body.contains("WiFi传书"));

        QStringList announced;
        connect(m_server.get(), &WebUploader::didUploadFileAtPath, m_server.get(),
                [&](const QString &path) { announced << path; });
        const QByteArray large = QByteArray("\r\n--0123456789").repeated(100000);
        QCOMPARE(m_browser->upload("三国.TXT", large).status, 200);
        QCOMPARE(m_browser->upload("三国.TXT", "second").status, 200);

        QTRY_COMPARE(announced, QStringList({m_root + "/三国.TXT", m_root + "/三国1.TXT"}));
        QCOMPARE(readFile(announced[0]), large);
        QCOMPARE(readFile(announced[1]), "second");

        const Browser::Answer refused = m_browser->upload("a.exe", large);
        QCOMPARE(refused.status, 400);
        QVERIFY(refused.body.contains("不支持这种格式"));
        QCOMPARE(stored().size(), 2);
    }

    void shortensANameThatTheDiskCannotHold()
    {
        // Other systems count a name's length in characters, and this one in bytes.
        const QString title = QString("很长的书名").repeated(20);
        QCOMPARE(m_browser->upload(title + ".txt", "text").status, 200);
        QCOMPARE(m_browser->upload(title + ".txt", "again").status, 200);

        const QStringList names = stored();
        QCOMPARE(names.size(), 2);
        for (const QString &name : names) {
            QVERIFY2(name.startsWith("很长的书名") && name.contains("书名…很长")
                         && name.endsWith(".txt"),
                     qPrintable(name));
        }
    }

    void managesItems()
    {
        QCOMPARE(m_browser->post("/create?path=/sub").status, 200);
        QCOMPARE(m_browser->upload("a.txt", "abc", "?path=/sub/").status, 200);
        QCOMPARE(m_browser->post("/move?oldPath=/sub/a.txt&newPath=/a.sh").status, 400);
        QCOMPARE(m_browser->post("/move?oldPath=/sub/a.txt&newPath=/.b.txt").status, 200);
        QCOMPARE(m_browser->get("/list?path=/").body,
                 "[{\"name\":\"sub\"},{\"name\":\".b.txt\",\"size\":3}]");
        QCOMPARE(m_browser->post("/delete?path=/sub").status, 200);
        QCOMPARE(stored(), QStringList{".b.txt"});
    }

    void staysInsideItsFolder()
    {
        const QString outside = writeFile(Home::library() + "/outside.txt", "mine");
        QCOMPARE(m_browser->upload("../outside.txt", "theirs").status, 200);
        QCOMPARE(m_browser->upload("outside.txt", "theirs", "?path=..").status, 400);
        QCOMPARE(m_browser->get("/list?path=../").status, 400);
        for (const char *target :
             {"/delete?path=../outside.txt", "/delete?path=/", "/delete?path=a/..", "/delete",
              "/create?path=../uploads2", "/move?oldPath=../outside.txt&newPath=in.txt",
              "/move?oldPath=outside.txt&newPath=../out.txt"}) {
            QVERIFY2(m_browser->post(target).status == 400, target);
        }

        m_browser->origin = "http://elsewhere.example";
        QCOMPARE(m_browser->post("/delete?path=outside.txt").status, 403);
        QCOMPARE(readFile(outside), "mine");
        QCOMPARE(stored(), QStringList{"outside.txt"});
    }

    void keepsNothingOfABrokenTransfer()
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        socket.write("POST /upload HTTP/1.1\r\nContent-Length: 900000\r\n"
                     "Content-Type: multipart/form-data; boundary=B\r\n\r\n--B\r\n"
                     "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n\r\n"
                     + QByteArray(50000, 'x'));
        QTRY_COMPARE(socket.bytesToWrite(), 0);
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(QDir(Home::temporary()).entryList({"upload-*"}).isEmpty());
        QVERIFY(stored().isEmpty());
    }

    void reportsATakenPort()
    {
        WebUploader second(UploadFolder(m_root, {}));
        QVERIFY(!second.start(m_server->port()));
        QCOMPARE(second.port(), 0);
    }
};

QL_TEST(WebUploaderTest)
#include "WebUploaderTest.moc"
