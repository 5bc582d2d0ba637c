#include "WebStore/NetSource/NetSourceDownloadUtil.h"
#include "Foundation/Config/Config.h"
#include "Support/Test.h"
#include "WebStore/NetSource/SearchEngines.h"

#include <QUrlQuery>

using namespace ql;

using Headers = QMap<QString, QString>;

class NetSourceDownloadUtilTest : public QObject
{
    Q_OBJECT

private slots:
    void tellsABookFileFromLinkAndHeaders_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QString>("extension");

        const QString page = "http://sites.example/page.html";
        QTest::newRow("text/plain with a charset")
            << page << Headers{{"Content-Type", "text/plain; charset=utf-8"}} << "txt";
        QTest::newRow("field names in any case")
            << page << Headers{{"content-type", "application/zip"}} << "zip";
        QTest::newRow("octet-stream and an upper-case extension")
            << "http://h/files/book.ZIP" << Headers{{"Content-Type", "application/octet-stream"}}
            << "zip";
        QTest::newRow("octet-stream behind a script")
            << "http://h/down.php?f=book.txt&id=3"
            << Headers{{"Content-Type", "application/octet-stream"}} << "txt";
        QTest::newRow("a disposition's name")
            << page
            << Headers{{"Content-Type", "text/html"},
                       {"Content-Disposition", "attachment; filename=book.rar"}}
            << "rar";
        QTest::newRow("a disposition's name in quotes")
            << page
            << Headers{{"Content-Type", "text/html"},
                       {"Content-Disposition", "attachment; filename=\"book.rar\""}}
            << "rar";
        QTest::newRow("a disposition of another kind decides against the link")
            << "http://h/book.txt"
            << Headers{{"Content-Type", "text/html"},
                       {"Content-Disposition", "attachment; filename=book.pdf"}}
            << "";
        QTest::newRow("a link ending in .txt") << "http://h/a/book.txt" << Headers() << "txt";
        QTest::newRow("the scan keeps case") << "http://h/get/BOOK.TXT?x=1" << Headers() << "";
        QTest::newRow("no book at all") << page << Headers() << "";
    }

    void tellsABookFileFromLinkAndHeaders()
    {
        QFETCH(QString, link);
        QFETCH(Headers, headers);
        QFETCH(QString, extension);
        QCOMPARE(NetSourceDownloadUtil::supportedFileExtensionFromUrlHeader(link, headers),
                 extension);
    }

    void namesTheFile_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QString>("name");

        QTest::newRow("a Chinese name in the link")
            << "http://h/files/%E4%B9%A6.txt" << Headers() << "书";
        QTest::newRow("a query stays in the name")
            << "http://h/get?id=7" << Headers() << "get?id=7";
        QTest::newRow("quotes go")
            << "http://h/x" << Headers{{"Content-Disposition", "attachment; filename=\"book.rar\""}}
            << "book";
        QTest::newRow("the extended form")
            << "http://h/x"
            << Headers{{"Content-Disposition", "attachment; filename*=UTF-8''%E4%B8%89.txt"}}
            << "三";
    }

    void namesTheFile()
    {
        QFETCH(QString, link);
        QFETCH(Headers, headers);
        QFETCH(QString, name);
        QCOMPARE(NetSourceDownloadUtil::fileNameFromUrlHeader(link, headers), name);
    }

    void keepsANameToOneComponent_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "三国"
                               << "三国";
        QTest::newRow("climbing out") << "../../x"
                                      << "x";
        QTest::newRow("backslashes") << "..\\..\\x"
                                     << "x";
        QTest::newRow("an absolute path") << "/etc/passwd"
                                          << "passwd";
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                             << "ab";
        QTest::newRow("dots alone") << ".."
                                    << "";
        QTest::newRow("a trailing separator") << "x/"
                                              << "";
    }

    void keepsANameToOneComponent()
    {
        QFETCH(QString, given);
        QFETCH(QString, kept);
        QCOMPARE(NetSourceDownloadUtil::safeFileName(given), kept);
    }

    void escapesTheQueryAsOneValue()
    {
        Config::setForThisRun("netSourceEngineHost2", "http://engine.example");
        const QUrl address = SearchEngines::searchAddress(SearchEngineType::Sousou, "A&B=C 三");
        QCOMPARE(address.path(), "/web/searchList.jsp");
        QCOMPARE(QUrlQuery(address).queryItemValue("keyword", QUrl::FullyDecoded), "A&B=C 三");
        QVERIFY(!SearchEngines::searchAddress(SearchEngineType(4), "x").isValid());
    }
};

QL_TEST(NetSourceDownloadUtilTest)
#include "NetSourceDownloadUtilTest.moc"
