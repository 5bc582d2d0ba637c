#include "Foundation/Text/Strings.h"
#include "Foundation/Text/BookText.h"
#include "Foundation/Text/Ciphers.h"
#include "Foundation/Text/SecretMasking.h"
#include "Foundation/Text/Validation.h"
#include "Support/Test.h"

using namespace ql;

class StringsTest : public QObject
{
    Q_OBJECT

private slots:
    void laysOutParagraphs()
    {
        QCOMPARE(trimmedStringForQuillane(u"\u3000\u3000甲 乙 \r\n\r\n丙\u2028丁"),
                 "\t甲 乙\n\t丙\n\t丁\n");
        QCOMPARE(trimmedStringForQuillane(u" \n\u3000"), "\t\n");
    }

    void mapsPlacesBetweenTheLayouts()
    {
        const QString text = QStringView(u"\u3000\u3000甲乙 \r\n\r\n 丙\n").toString();
        const QString shown = trimmedStringForQuillane(text);
        QCOMPARE(shown, "\t甲乙\n\t丙\n");

        // Offset in the text, and index in the layout: a dropped blank moves to what follows.
        const std::pair<qsizetype, qsizetype> places[]{{0, 0}, {2, 1},  {3, 2},  {4, 3}, {6, 4},
                                                       {9, 4}, {10, 5}, {11, 6}, {12, 7}};
        for (const auto &[offset, index] : places)
            QCOMPARE(trimmedIndexOfOffset(text, offset), index);
        for (qsizetype index = 0; index < shown.size(); ++index) {
            const qsizetype offset = offsetOfTrimmedIndex(text, index);
            // A tab stands for its paragraph's first character.
            const bool isTab = shown[index] == u'\t';
            if (!isTab && shown[index] != u'\n')
                QCOMPARE(text[offset], shown[index]);
            QCOMPARE(trimmedIndexOfOffset(text, offset), isTab ? index + 1 : index);
        }
        QCOMPARE(offsetOfTrimmedIndex(text, 100), text.size());
    }

    void cutsSentences()
    {
        QCOMPARE(firstSentence(u"他说：“好！”然后走了。"), "他说：“好！”");
        QCOMPARE(firstSentence(u"啊？！”。\n”下"), "啊？！”。\n");
        QCOMPARE(firstSentence(u"5.5元"), "5.");
        QCOMPARE(firstSentence(u"没有句号"), "没有句号");
        QVERIFY(firstSentence(u"").isNull());
        QCOMPARE(lastSentence(u"他说：“好！”然后走了。"), "然后走了。");
        QCOMPARE(lastSentence(u"一。二"), "二");
        QCOMPARE(lastSentence(u""), "");
    }

    void encodesAndDigests()
    {
        QCOMPARE(encodedURLParameterString("a b+c/中~%-_."), "a%20b%2Bc%2F%E4%B8%AD%7E%25-_.");
        QCOMPARE(encodedURLStringWithoutAdd("a b+c"), "a%20b+c");
        QCOMPARE(md5(QString("abc")), "900150983cd24fb0d6963f7d28e17f72");
        QCOMPARE(md5(QString::fromLatin1("abc\0d", 5)), md5(QByteArray("abc")));
        QCOMPARE(textFromBase64String("5Lit\r\n5paH"), "中文");
        QVERIFY(textFromBase64String("/w==").isNull());
        QVERIFY(textFromBase64String("!!").isNull());
    }

    void validatesTheWholeText()
    {
        QVERIFY(validateEmail("li.x+1@mail.example.info"));
        for (const char *text : {"li@example.store", "l i@example.org", "li@example.org\n"})
            QVERIFY2(!validateEmail(text), text);
    }

    void ciphersMatchAPeerAndReverse()
    {
        const QByteArray cipher = QByteArray::fromHex("ef0b35aca08b11fc8fac309a4f322432");
        QCOMPARE(AES256EncryptWithKey("chapter", "key").value(), cipher);
        QCOMPARE(AES256DecryptWithKey(cipher, "key").value(), "chapter");
        QVERIFY(!AES256DecryptWithKey(cipher.chopped(1), "key"));

        const QString text = "第一章 a+b/c?";
        QCOMPARE(SecurityUtils::decode(SecurityUtils::encode(text)), text);
        const QString inAddress = encodedURLParameterString(SecurityUtils::httpEncode3(text));
        QCOMPARE(SecurityUtils::httpDecode3(inAddress), text);
    }

    void masksSecrets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("query") << "url:http://h/?tk=T&opw=a%26b&npw=N&atk=1&imei=I; server:x"
                               << "url:http://h/?tk=***&opw=***&npw=***&atk=1&imei=***; server:x";
        QTest::newRow("nested address") << "next=%2F%3Ftk%3DT%26bid%3D7&a=1"
                                        << "next=%2F%3Ftk%3D***%26bid%3D7&a=1";
        QTest::newRow("JSON") << "{\"tk\" : \"a\\\"b\", \"pw\":123456, \"un\":\"li\"}"
                              << R"({"tk" : "***", "pw":***, "un":"li"})";
    }

    void masksSecrets()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(maskSecrets(text), masked);
    }
};

QL_TEST(StringsTest)
#include "StringsTest.moc"
