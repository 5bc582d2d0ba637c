/*
 * Checks how chapter markup becomes plain text, and how sizes, links and pictures are tied to
 * positions in that text. The rows of the first test compare text alone, with a tab marking an
 * indented line. The test of sizes and links turns each reported range back into the characters it
 * covers, so a wrong offset shows as wrong text. The others cover extreme input and the shortening
 * of link targets.
 */
#include "EpubFixture.h"
#include "LocalBooks/Epub/EpubLinks.h"
#include "LocalBooks/Epub/Html/EpubFileContentHandler.h"
#include "Support/Files.h"
#include "Support/Test.h"

using namespace ql;
using namespace ql::test;
using namespace ql::EpubFileContentHandler;

namespace {

QString textOf(const ImportedText &imported, TextRange range)
{
    return imported.text.mid(range.location, range.length);
}

} // namespace

class EpubHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    void givesTheVisibleText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *name, const char *body, const char *text) {
            QTest::newRow(name) << body << text;
        };
        // The heading gets no tab, the paragraph's own ideographic spaces give way to one, and the
        // paragraph holding just a no-break space leaves no line.
        row("blocks", "<h1>题</h1>\n<p>　　甲　</p><p>&#160;</p><section>乙<br/>丙</section>",
            "题\n\t甲\n\t乙\n\t丙");
        // A line break between two Chinese characters vanishes, while a plain space between them
        // stays.
        row("spaces", "<p> a \n <b>b</b> <i>c</i>d 中\n文 字</p>", "\ta b cd 中文 字");
        // Each picture takes up one character of the text, and a paragraph of a picture alone gets
        // no tab.
        row("pictures", "<p>甲</p> <p> <img src='a'/></p><p>乙 <img src='b'/> 丙&#xFFFC;</p>",
            "\t甲\n \n\t乙   丙");
        row("entities and CDATA", "a&amp;<![CDATA[<b>]]><!-- c --><script>d</script>", "\ta&<b>");
        row("not well formed", "<P>a&nbsp;&mdash;b<BR>c & d<p>e", "\ta\u00A0—b\n\tc & d\n\te");
        row("preformatted", "<pre>a\n\n  b</pre>", "\ta\n\tb");
        row("table", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
            "\ta b\n\tc");
        // Numbering starts from the start attribute and goes on after the nested list: 3, then 4.
        row("lists", "<ol start='3'><li><p>a</p><ul><li>b</li></ul></li><li>c</li></ol>",
            "\t3. a\n\t• b\n\t4. c");
        row("ruby", "<ruby>汉<rp>[</rp><rt>han</rt><rp>]</rp></ruby>", "\t汉(han)");
        // A centred line begins with a zero-width space instead of a tab. The class l sets its
        // paragraph back to left, while its sibling inherits the centring of the div.
        row("centred, so not indented",
            "<style>h2, .c {text-align: center} p.l {text-align: left}</style><p class='c'>a</p>"
            "<p>b</p><h2>VIII.<br/>The Band</h2><center>c</center><div class='c'><p class='l'>d"
            "</p><p>e</p></div>",
            "\u200Ba\n\tb\n\u200BVIII.\n\u200BThe Band\n\u200Bc\n\td\n\u200Be");
        row("hidden", "<p hidden=''>a</p><p style='DISPLAY: none !important'>b</p>", "");
        // The child selector hides the i directly in the div but not the one inside b. Rules in a
        // comment, for print or for hover have no effect, and #k outranks .h, so d shows as a
        // block on a line of its own.
        row("selectors",
            "<style>@charset 'x'; .h, div > i, [epub|type~='z'] {display: none} /* b {display: "
            "none} */ @media print {b {display: none}} b:hover {display: none} #k {display: block}"
            "</style><div>a<i>x</i><b class='g h'>x</b><b>b<i>c</i></b><u epub:type='y z'>x</u>"
            "<b class='h' id='k'>d</b></div>",
            "\tabc\n\td");
    }

    void givesTheVisibleText()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        QCOMPARE(pureTextFromHtmlString(xhtml(body.toUtf8())), text);
    }

    void keepsSizesLinksAndPicturesOnTheirCharacters()
    {
        const QString folder = scratchPath("book");
        // The 3em of body must not count as an enlargement of plain text, and h2 is expected at
        // 1.2 in spite of its 8pt.
        writeFile(folder + "/s.css",
                  "body {font-size: 3em} .big {font-size: 150%} h2 {font-size: 8pt}");
        const ImportedText imported = attFromHtmlString(
            xhtml("<h1>大 题</h1><p>一&#160;</p><h2>小题</h2><p><span class='big'>大</span>"
                  "<a href='a.html'>链 <b>接</b></a><a href='b.html'>二</a> <a id='x'>否</a></p>"
                  "<IMG SRC='p.png'/><svg><image xlink:href=\"q.png\"/></svg>",
                  "<link rel='stylesheet' href='s.css'/>"),
            EpubLocation::ofBookFolder(folder));

        QStringList found;
        for (const auto &[range, scale] : imported.enlargements)
            found << QString("%1*%2").arg(textOf(imported, range)).arg(scale);
        for (const auto &[range, href] : imported.links)
            found << textOf(imported, range) + '>' + href;
        // Takes the character before the picture as well, to prove that the picture starts a line.
        for (const auto &[location, source] : imported.pictures)
            found << textOf(imported, {location - 1, 2}) + source;
        QCOMPARE(found, (QStringList{"大 题*2", "小题*1.2", "大*1.5", "链 接>a.html", "二>b.html",
                                     "\n p.png", "\n q.png"}));
    }

    void survivesHostileMarkup()
    {
        // The divs are never closed, so the tree is 20,000 levels deep; code that recursed once
        // per level could run out of stack.
        QCOMPARE(pureTextFromHtmlString("<html><body>" + QString("<div>").repeated(20'000) + "深"),
                 "\t深");

        // Each entity repeats the one below it ten times: e1 is 20 characters long, and e9 would
        // be two thousand million. It is used in an attribute and in text, as both could expand
        // it.
        QString laughs = "<!DOCTYPE html [<!ENTITY e0 'ha'>";
        for (int level = 1; level < 10; ++level) {
            laughs += QString("<!ENTITY e%1 '%2'>")
                          .arg(level)
                          .arg(QString("&e%1;").arg(level - 1).repeated(10));
        }
        QVERIFY(pureTextFromHtmlString(laughs + "]><html><p id='&e9;'>&e9;</p></html>").size()
                < 999);
        QVERIFY(pureTextFromHtmlString({}).isNull());
    }

    void decidesWhatALinkLeadsTo()
    {
        // With a fragment, the target loses everything from "htm" on, so ch2.xhtml#top gives
        // "ch2.x". Chapter lookup has to accept such cut names. A note fragment gives an empty
        // target, and a web address stays whole.
        const QList<std::pair<QString, QString>> cases = {
            {"ch2.html", "ch2.html"},
            {"ch2.htm#top", "ch2."},
            {"xhtml/ch2.xhtml#top", "xhtml/ch2.x"},
            {"ch2.html#note3", ""},
            {"https://example.org/a.html#n3", "https://example.org/a.html#n3"}};
        for (const auto &[href, target] : cases)
            QCOMPARE(linkTargetOfHref(href), target);
    }
};

QL_TEST(EpubHtmlTest)
#include "EpubHtmlTest.moc"
