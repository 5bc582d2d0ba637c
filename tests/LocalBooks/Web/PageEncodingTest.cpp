/*
 * Feeds pages in different encodings to ql::encodedPage and checks which charset it settles on and
 * what bytes it returns. Each data row pairs a raw page and a fallback code page with the charset
 * expected and the text that the returned bytes must decode to. The rows go through the kinds of
 * evidence in turn: a byte order mark, a declaration in the markup, the fallback, and the bytes
 * themselves.
 */
#include "LocalBooks/Web/PageEncoding.h"
#include "Support/Test.h"

#include <QStringDecoder>
#include <QStringEncoder>

using namespace ql;
using namespace ql::test;

namespace {

// Puts a byte order mark in front, which the encoder leaves out unless it is asked.
QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

// Takes the codec by name, for encodings such as GBK that the enumeration lacks, and writes no
// mark.
QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    return encoder(text);
}

} // namespace

class PageEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void settlesTheEncodingOfAPage_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("fallback");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QString>("text");
        const QString chinese = "<p>斩黄巾英雄首立功</p>";
        const QString western = "<p>Update\u00a0Method, café</p>";
        using enum QStringConverter::Encoding;
        QTest::newRow("UTF-8 marked, under a Western code page")
            << encoded(Utf8, western) << QByteArray("windows-1252") << QByteArray("utf-8")
            << western;
        QTest::newRow("UTF-16 LE marked")
            << encoded(Utf16LE, chinese) << QByteArray("gbk") << QByteArray("utf-8") << chinese;
        QTest::newRow("UTF-16 BE marked")
            << encoded(Utf16BE, chinese) << QByteArray() << QByteArray("utf-8") << chinese;
        const QString declaredUtf8 =
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">" + western;
        QTest::newRow("declared UTF-8, under a Western code page")
            << declaredUtf8.toUtf8() << QByteArray("windows-1252") << QByteArray("utf-8")
            << declaredUtf8;
        const QString declaredGb = "<meta charset='gb2312'>" + chinese;
        QTest::newRow("declared GB 2312, under a Western code page")
            << encoded("GBK", declaredGb) << QByteArray("windows-1252") << QByteArray("gb2312")
            << declaredGb;
        // Bytes whose declaration can be read as ASCII cannot be UTF-16, so the declared name is
        // not believed. The page counts as utf-8, and not as the gbk of the fallback.
        const QString declaredWide = "<meta charset=\"utf-16\">" + chinese;
        QTest::newRow("declared UTF-16 in ASCII")
            << declaredWide.toUtf8() << QByteArray("gbk") << QByteArray("utf-8") << declaredWide;
        const QString declaredNothing = "<meta charset=\"no-such-encoding\">" + chinese;
        QTest::newRow("declared an encoding that does not exist")
            << encoded("GBK", declaredNothing) << QByteArray("gbk") << QByteArray("gbk")
            << declaredNothing;
        QTest::newRow("undeclared, under a Chinese code page")
            << encoded("GBK", chinese) << QByteArray("gbk") << QByteArray("gbk") << chinese;
        // These GBK bytes are not valid UTF-8, so with no fallback either, the wider gb18030 is
        // expected.
        QTest::newRow("undeclared, with no code page, GBK")
            << encoded("GBK", chinese) << QByteArray() << QByteArray("gb18030") << chinese;
        QTest::newRow("undeclared, with no code page, UTF-8")
            << chinese.toUtf8() << QByteArray() << QByteArray("utf-8") << chinese;
    }

    void settlesTheEncodingOfAPage()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, fallback);
        QFETCH(QByteArray, charset);
        QFETCH(QString, text);
        const EncodedPage encodedPage = ql::encodedPage(page, fallback);
        QCOMPARE(encodedPage.charset, charset);
        // encodingForData looks for a byte order mark, so the returned bytes must have none, even
        // in the rows that began with one.
        QVERIFY(!QStringConverter::encodingForData(encodedPage.bytes));
        QStringDecoder decoder(encodedPage.charset.constData());
        QCOMPARE(QString(decoder.decode(encodedPage.bytes)), text);
        QVERIFY(isWebPage(encodedPage.bytes, encodedPage.charset));
    }
};

QL_TEST(PageEncodingTest)
#include "PageEncodingTest.moc"
