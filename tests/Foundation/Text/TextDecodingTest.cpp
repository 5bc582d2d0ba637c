#include "Foundation/Text/TextDecoding.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QRandomGenerator>
#include <QStringEncoder>

using namespace ql;

class TextDecodingTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *name, const QByteArray &hex, const QString &text) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << text;
        };
        row("empty", "", "");
        row("UTF-8", "e4b8ad e69687", "中文");
        row("UTF-8 with a mark", "efbbbf e4b8ad", "中");
        row("GBK", "d6d0 cec4", "中文");
        row("four-byte GB 18030 with a mark", "84319533 95328236", "𠀀");
        row("valid as both", "c2a1", "¡");
        row("UTF-16LE", "fffe 2d4e 8765", "中文");
        row("UTF-16BE", "feff 4e2d 6587", "中文");
        row("UTF-16, a lone surrogate and cut off", "fffe 00d8 2d4e 87", "\uFFFD中\uFFFD");
        row("UTF-8 with a bad byte", "e4b8ad0a e696870a ff e4b8ad", "中\n文\n\uFFFD中");
        row("UTF-8 with a mark and a bad byte", "efbbbf 80", "\uFFFD");
        row("GBK with a bad byte", "d6d0 cec4 ff d6d0 cec4", "中文\uFFFD中文");
    }

    void findsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes), text);
    }

    /// What a server sends as a chapter must be text; a stray bad byte still lets it through.
    void refusesBytesThatAreNoText()
    {
        for (const quint32 seed : {1u, 2u, 3u}) {
            QByteArray noise(4000, Qt::Uninitialized);
            QRandomGenerator generator(seed);
            generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            QVERIFY(!decodeText(noise).isEmpty());
            QVERIFY2(decodeTextStrictly(noise).isNull(), qPrintable(QString::number(seed)));
        }
        QVERIFY(decodeTextStrictly(QByteArray(200, '\0')).isNull());

        const QString text = QString("第一章 渡口\r\n\t茶峒的溪水清澈，𠀋字也在。\f").repeated(20);
        QByteArray gb18030 = QStringEncoder("GB18030")(text);
        gb18030.insert(gb18030.size() / 2, '\xFF');
        QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        const QByteArray cases[] = {text.toUtf8(), gb18030, utf16(text),
                                    QByteArray("中").chopped(1), ""};
        for (const QByteArray &bytes : cases) {
            QVERIFY(!decodeTextStrictly(bytes).isNull());
            QCOMPARE(decodeTextStrictly(bytes), decodeText(bytes));
        }
    }

    void aCutOffCharacterCostsOnlyItself()
    {
        QVERIFY(decodeText(QByteArray::fromHex("d6d0 cec4 d6d0 ce")).startsWith("中文中"));
        QVERIFY(decodeText(QByteArray("中\n文\n中文").chopped(1)).startsWith("中\n文\n中"));
    }

    void failureDiffersFromAnEmptyText()
    {
        QVERIFY(converUTF8String("\xE4\xB8").isNull());
        QVERIFY(converUnicodeString("odd").isNull());
        QVERIFY(stringFromData("\xFF").isNull());
        QCOMPARE(stringFromData("\xD6\xD0"), "中");
        QVERIFY(stringFromFile(test::scratchPath("absent.txt")).isNull());
        QVERIFY(!stringFromFile(test::writeFile(test::scratchPath("empty.txt"), "")).isNull());
    }

    void oneBadByteLeavesARealBookReadable()
    {
        QL_REQUIRE_CORPUS();
        for (const char *name : {"txt/sanguo-gbk.txt", "txt/rulin-utf8-traditional.txt"}) {
            QByteArray bytes = test::readFile(test::corpusPath(name));
            const QString intact = decodeText(bytes);
            bytes.insert(bytes.indexOf('\n', bytes.size() / 2), '\xFF');
            QVERIFY2(decodeText(bytes).remove(QChar::ReplacementCharacter) == intact, name);
        }
    }
};

QL_TEST(TextDecodingTest)
#include "TextDecodingTest.moc"
