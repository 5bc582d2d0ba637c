/*
 * Checks how findChapters divides a text, by fixed examples, by a regular expression run on random
 * lines, and by a huge text of blanks. The examples are compared as one string of titles and
 * offsets, so a wrong name, a wrong place and an extra chapter show up alike.
 */
#include "LocalBooks/Text/ChapterFinder.h"
#include "Support/Test.h"

#include <QRandomGenerator>
#include <QRegularExpression>

using namespace ql;

class ChapterFinderTest : public QObject
{
    Q_OBJECT

    static QString body(qsizetype length) { return QString(length, u'文'); }

    /// "title@offset" for each chapter.
    static QString outline(const QString &text)
    {
        QStringList entries;
        for (const ChapterStart &chapter : findChapters(text))
            entries << chapter.title + '@' + QString::number(chapter.offset);
        return entries.join(' ');
    }

private slots:
    void divides_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // One filler is 6000 characters with its line end, long enough to stand as a chapter, and
        // the expected offsets add up from it.
        const QString filler = body(5999) + '\n';

        // The title line has 4 characters, which makes 10000 in all, and the text stays whole
        // under the default name. One character more, in the next row, gives two parts.
        QTest::newRow("short text") << "第一章\n" + body(9996) << "开始@0";
        QTest::newRow("no title") << body(10001) << "开始(1)@0 开始(2)@5001";
        QTest::newRow("long chapter")
            << "第1卷\n" + body(24996) << "第1卷(1)@0 第1卷(2)@8333 第1卷(3)@16667";
        // The offset is that of the line, blanks included, while the title is trimmed.
        QTest::newRow("long preface and an indented title")
            << filler + "\t　《第 十二 回》 题\r" + filler << "开始@0 《第 十二 回》 题@6000";
        QTest::newRow("title mentioned in a sentence")
            << "第一回 起\n" + body(3000) + "\n…他的老婆不跳第四回井，也不是好女人。\n" + filler
                   + "第二回 止\n" + filler
            << "第一回 起@0 第二回 止@9027";
        // Hard-wrapped lines that begin with a mark in the middle of a sentence, between titles
        // whose names run on after a blank or have no stop.
        const QString wrapped = body(2000) + '\n';
        QTest::newRow("mark that runs into a sentence")
            << "第一回 起\n" + wrapped
                   + "第四回中既將薛家母子在榮府內寄居等事略已表明，此回則暫不能寫矣\n" + wrapped
                   + "　　第二回了．你怎么嘗不出來？\n" + wrapped
                   + "第三回甄士隐详说太虚情 贾雨村归结红楼梦\n" + wrapped
                   + "第四回\t鮑文卿南京遇舊　倪廷璽安慶招親話說鮑文卿到城北去尋人，覓孩子學戲。\n"
                   + wrapped
            << "第一回 起@0 第三回甄士隐详说太虚情 贾雨村归结红楼梦@6057 "
               "第四回\t鮑文卿南京遇舊　倪廷璽安慶招親話說鮑文卿到城北去尋人，覓孩子學戲。@8079";
        // The mark stands at 6003, but the expected cut is at 6006: the title is not taken, and
        // the 12010 characters are divided by length.
        QTest::newRow("title after words on its line")
            << filler + "前文　第十二回 题\n" + filler << "开始(1)@0 开始(2)@6006";
        // The author's line belongs to the first chapter, which therefore starts at 0. The second
        // starts at 7 + 8 + 6000 = 6015.
        QTest::newRow("author line")
            << "作者：吴敬梓\n第一回 说楔子\n" + filler + "第二回 王孝廉\n" + filler
            << "第一回 说楔子@0 第二回 王孝廉@6015";
        QTest::newRow("short preface")
            << "序\n第一章\n" + filler + "第二章\n" + filler << "第一章@0 第二章@6006";
        QTest::newRow("short chapters in a row and at the end")
            << "第一章\n" + filler + "第二章\n第三章\n第四章\n" + filler + "第五章\n完"
            << "第一章@0 第三章@6008";
        QTest::newRow("contents in front")
            << "目录\n第一章\n第二章\n第一章\n" + filler + "第二章\n" + filler
            << "第二章@0 第二章@6015";
        QTest::newRow("only short chapters")
            << QString("第一章\n").repeated(3000) << "开始(1)@0 开始(2)@6001";
        // The 5000 short chapters join the first one, which grows to 100 + 20000 characters and is
        // then cut into three.
        QTest::newRow("text heaped on one chapter")
            << "第一章\n" + body(96) + QString("第二章\n").repeated(5000)
            << "第一章(1)@0 第一章(2)@6700 第一章(3)@13401";
        // Each character takes two QChars, so a cut must fall on an even offset, as 5002 does.
        QTest::newRow("cut inside a character")
            << QString("𠀀").repeated(5002) << "开始(1)@0 开始(2)@5002";
    }

    void divides()
    {
        QFETCH(QString, text);
        QTEST(outline(text), "expected");
    }

    void findsWhatThePatternFinds()
    {
        // Unicode properties let \d match the full-width ７ that the alphabet contains. The match
        // runs to the end of the line, as a title does.
        const QRegularExpression pattern(
            "^[\t　 ]*《?\\(?\\[?第[一二三四五六七八九十百千万零\\d　 ]+(章|节|回|回合|章节|卷).*",
            QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
        // Repeating 第 makes it come up more often, so more lines are titles or nearly so. The
        // fixed seed gives the same text on each run.
        const QString alphabet = "　 \t《([第第第一零7７章回卷文";
        const QString openings = "　 \t《([第第第";
        QRandomGenerator random(1);
        const auto pick = [&](const QString &from) {
            return from[random.bounded(int(from.size()))];
        };

        // The filler lines keep neighbouring titles apart, since titles in a row would be joined
        // and the plain list of matches would no longer be the right answer.
        QString text = body(30) + '\n';
        for (int line = 0; line < 3000; ++line) {
            text +=
                QString(pick(openings)) + pick(openings) + u'第' + pick(QStringLiteral("一7　文"));
            for (int index = 0; index < 6; ++index)
                text += pick(alphabet);
            text += '\n' + body(30) + '\n';
        }

        QList<ChapterStart> expected{{"开始", 0}};
        for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
            expected.append({match.captured().trimmed(), match.capturedStart()});
        // Guards against a text with hardly a title in it, where the comparison would prove
        // little.
        QVERIFY(expected.size() > 100);
        QVERIFY(findChapters(text) == expected);
    }

    void staysLinearOnBlanks()
    {
        // A quadratic search would not end within the test's time.
        const QString blanks(2000000, u'　');
        // There are 4000001 characters and no title, so parts of at most 10000 make 401.
        QCOMPARE(findChapters(blanks + "第" + blanks).size(), 401);
    }
};

QL_TEST(ChapterFinderTest)
#include "ChapterFinderTest.moc"
