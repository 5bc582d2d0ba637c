#include "Foundation/Text/TextDecoding.h"
#include "Support/Archives.h"
#include "Support/DamagedChm.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>

using namespace ql;
using namespace ql::test;

namespace {

/// What quillane-inspect printed, and how it ended.
struct Report
{
    int exitCode = -1;
    QJsonObject json;
    QString text;

    QJsonArray books() const { return json["books"].toArray(); }
    QJsonObject book(int index = 0) const { return books().at(index).toObject(); }
    QStringList messages() const
    {
        QStringList texts;
        for (const QJsonValue &message : json["messages"].toArray())
            texts << message.toString();
        return texts;
    }
};

/// How each run of the program in the current test row ended, and what it wrote to standard
/// error: printed when the row fails, so that a rare abort leaves its reason.
QStringList &runsOfThisRow()
{
    static QStringList runs;
    return runs;
}

QString howItEnded(const QProcess &program, bool hasEnded)
{
    if (!hasEnded)
        return "did not end in time";
    if (program.exitStatus() == QProcess::CrashExit)
        return "crashed";
    return QString("exited with status %1").arg(program.exitCode());
}

/// A crash or a run that does not end gives an exit code of -1.
Report inspect(const QString &fileName, const QByteArray &content, const QStringList &options = {})
{
    constexpr int patienceMs = 120'000;
    const QString file = writeFile(scratchPath("given/" + fileName), content);
    const QString textPath = scratchPath("pages.txt");
    QFile::remove(textPath);

    QProcess program;
    const QStringList arguments = QStringList{"--all-pages", "--text", textPath} + options;
    program.start(QCoreApplication::applicationDirPath() + "/quillane-inspect",
                  arguments + QStringList{file});
    const bool hasEnded = program.waitForFinished(patienceMs);
    if (!hasEnded) {
        program.kill();
        program.waitForFinished();
    }
    runsOfThisRow().append(QString("quillane-inspect %1 %2 %3; its standard error:\n%4")
                               .arg(arguments.join(' '), fileName, howItEnded(program, hasEnded),
                                    QString::fromLocal8Bit(program.readAllStandardError())));
    if (!hasEnded || program.exitStatus() == QProcess::CrashExit)
        return {};
    return {.exitCode = program.exitCode(),
            .json = QJsonDocument::fromJson(program.readAllStandardOutput()).object(),
            .text = QString::fromUtf8(readFile(textPath))};
}

QString withoutSpace(QString text)
{
    return text.removeIf([](QChar character) { return character.isSpace(); });
}

/// Long enough to be divided: a preface, three chapters, and a chapter mentioned in mid-line.
QString novel(const QString &lineEnd)
{
    QString text = "楔子　缘起" + lineEnd;
    for (int line = 0; line < 40; ++line)
        text += QString("　　开篇之%1，闲话少叙，言归正传。").arg(line) + lineEnd;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += lineEnd + QString("第%1章　出门远行").arg(chapter) + lineEnd + lineEnd;
        for (int line = 0; line < 250; ++line)
            text += QString("　　这是卷%1的第%2行，说来话长。").arg(chapter).arg(line) + lineEnd;
    }
    return text + "话说到此　第四回 收场" + lineEnd + QString("　　尾声。").repeated(200);
}

/// Whether hardly a character of a page's text is one that no page shows, as bytes read in the
/// wrong place give. A damaged block can garble a stretch of a page that is otherwise whole.
bool isMostlyReadable(const QString &text)
{
    constexpr qsizetype garbageShare = 50;
    const auto garbage = std::ranges::count_if(text, [](QChar character) {
        const bool isControl = character.category() == QChar::Other_Control
                               && !QStringView(u"\t\n\r\f").contains(character);
        return isControl || character == QChar::ReplacementCharacter;
    });
    return garbage * garbageShare <= text.size();
}

QByteArray utf16(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

} // namespace

class InspectTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { runsOfThisRow().clear(); }

    void cleanup()
    {
        if (!QTest::currentTestFailed())
            return;
        for (const QString &run : std::as_const(runsOfThisRow()))
            std::fprintf(stderr, "%s\n", qPrintable(run));
    }

    void readsEveryEncodingAndLineEndAlike_data()
    {
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QByteArray>("file");
        const std::pair<const char *, QString> lineEnds[] = {
            {"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};
        for (const auto &[name, lineEnd] : lineEnds) {
            const QString text = novel(lineEnd);
            QTest::addRow("utf-8 %s", name) << lineEnd << text.toUtf8();
            QTest::addRow("gb18030 %s", name)
                << lineEnd << QByteArray(QStringEncoder("GB18030")(text));
            QTest::addRow("utf-16 %s", name) << lineEnd << utf16(text);
        }
    }

    void readsEveryEncodingAndLineEndAlike()
    {
        QFETCH(QString, lineEnd);
        QFETCH(QByteArray, file);
        const Report report = inspect("小说.txt", file);
        QCOMPARE(report.exitCode, 0);
        QCOMPARE(report.book()["name"].toString(), "小说");
        QCOMPARE(report.book()["type"].toString(), "txt");
        QCOMPARE(report.book()["chapters"].toArray(),
                 QJsonArray({"开始", "第1章　出门远行", "第2章　出门远行", "第3章　出门远行"}));
        QVERIFY(report.book()["first_page_ms"].toInt() >= 0);
        QVERIFY(report.book()["pages"].toInt() > 10);
        QCOMPARE(withoutSpace(report.text), withoutSpace(novel(lineEnd)));
    }

    void pagesOfRealBooksHoldTheirWholeText()
    {
        QL_REQUIRE_CORPUS();
        for (const QFileInfo &file : QDir(corpusPath("txt")).entryInfoList(QDir::Files)) {
            const Report report = inspect(file.fileName(), readFile(file.filePath()));
            QCOMPARE(report.exitCode, 0);
            QVERIFY2(withoutSpace(report.text) == withoutSpace(stringFromFile(file.filePath())),
                     qPrintable(file.fileName()));
        }
    }

    void timesTurnsFontChangesSearchesAndStalls()
    {
        const Report report = inspect("小说.txt", novel("\n").toUtf8(), {"--timings"});
        QCOMPARE(report.exitCode, 0);
        for (const char *figure : {"turn_ms", "font_change_ms", "search_ms", "longest_stall_ms",
                                   "search_stall_ms", "save_stall_ms", "note_list_stall_ms"})
            QVERIFY2(report.book()[figure].toDouble(-1) >= 0, figure);
        const QJsonObject frames = report.book()["turn_frame_p99_ms"].toObject();
        for (const char *animation : {"curl", "slide", "cover", "scroll"})
            QVERIFY2(frames[animation].toDouble(-1) > 0, animation);
        QVERIFY(report.book()["pages"].toInt() > 10);
    }

    /// As after a restart, at a place kept only as a share; a share outside 0 to 1 is refused.
    void reopensAtAKeptShare()
    {
        const QByteArray file = novel("\n").toUtf8();
        const Report report = inspect("小说.txt", file, {"--reopen-at", "0.7"});
        QCOMPARE(report.exitCode, 0);
        QVERIFY(report.book()["first_page_ms"].toDouble(-1) >= 0);
        QCOMPARE(withoutSpace(report.text), withoutSpace(novel("\n")));
        QCOMPARE(inspect("小说.txt", file, {"--reopen-at", "2"}).exitCode, 1);
    }

    void putsEachBookOfAnArchiveOnTheShelf()
    {
        const Report report =
            inspect("两本.zip", zipArchive({{"春.txt", "春天来了。"}, {"秋.txt", "秋天到了。"}}));
        QCOMPARE(report.exitCode, 0);
        QCOMPARE(report.books().size(), 2);
        QCOMPARE(report.book(0)["name"].toString(), "春");
        QCOMPARE(report.book(1)["name"].toString(), "秋");
        QCOMPARE(withoutSpace(report.text), "春天来了。秋天到了。");
    }

    static QByteArray picture(QSize size = {16, 24}, QColor colour = Qt::darkCyan)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    void countsThePagesOfBooksShownWhole_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("pages");
        QTest::newRow("CHM: the listed pages it holds")
            << "小径.chm" << readFile(fixturePath("pages.chm")) << 4;
        QByteArray damaged = readFile(fixturePath("pages.chm"));
        damaged[damaged.indexOf("\x06/1.htm")] = char(0x86);
        QTest::newRow("CHM whose directory lost the entries of two pages")
            << "残.chm" << damaged << 2;
        QTest::newRow("CHM whose pages are random bytes, zeros and a lost picture")
            << "杂页.chm" << readFile(fixturePath("mixed-pages.chm")) << 3;
        QTest::newRow("HTML") << "页.html" << QByteArray("<h1>一页</h1>") << 1;
        QTest::newRow("comic, counted once it is unpacked")
            << "画.cbz"
            << zipArchive({{"1.png", picture()}, {"2.png", picture()}, {"3.png", picture()}}) << 3;
    }

    void countsThePagesOfBooksShownWhole()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, pages);
        const Report report = inspect(fileName, content);
        QCOMPARE(report.exitCode, 0);
        QCOMPARE(report.book()["pages"].toInt(-1), pages);
        QCOMPARE(report.text.count('\f'), std::max(0, pages - 1));
    }

    static QByteArray pdfOfPages(const QStringList &texts)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (qsizetype page = 0; page < texts.size(); ++page) {
            if (page > 0)
                writer.newPage();
            painter.setFont(QFont("Noto Sans CJK SC", 24));
            painter.drawText(QPointF(200, 400), texts[page]);
        }
        painter.end();
        return bytes;
    }

    /// The text of every page that shows, each on its own, whatever the format; none of a CHM
    /// page that shows the error view.
    void writesTheTextOfEachPageThatShows_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("CHM") << "杂页.chm" << readFile(fixturePath("mixed-pages.chm"))
                             << QStringList{"开始第一页的文字。", "",
                                            "第二十三章Configuration_of_a_very_long_unbroken_"
                                            "heading_that_runs_past_the_edge末页的文字。"};
        // Each page is read in the encoding that its byte-order mark or its declaration names,
        // and in the file's code page only when it names none.
        QTest::newRow("CHM in UTF-8 under a Western code page")
            << "encodings.chm" << readFile(fixturePath("utf8-pages.chm"))
            << QStringList{"WelcomehomeThefirstpage.", "UpdateMethodpublicvoidUpdate(",
                           "Caféouvert", "Café“quoted”"};
        QTest::newRow("CHM in GBK with a page in UTF-8")
            << "简体.chm" << readFile(fixturePath("gbk-pages.chm"))
            << QStringList{"未声明编码的简体页宴桃园豪杰三结义。",
                           "带字节序标记的页：斩黄巾英雄首立功。"};
        QTest::newRow("HTML") << "页.html" << QByteArray("<h1>一页</h1>") << QStringList{"一页"};
        QTest::newRow("PDF") << "页.pdf" << pdfOfPages({"Page one", "Page two"})
                             << QStringList{"Pageone", "Pagetwo"};
        QTest::newRow("text") << "页.txt" << QByteArray("只有一页。") << QStringList{"只有一页。"};
    }

    void writesTheTextOfEachPageThatShows()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, pages);
        const Report report = inspect(fileName, content);
        QStringList texts = report.text.split('\f');
        std::ranges::transform(texts, texts.begin(), withoutSpace);
        QCOMPARE(texts, pages);
    }

    /// Damaged as downloads and old discs leave them, a CHM book shows text or the error view on
    /// every page, and the count is of the pages that show text. One cut short keeps the pages
    /// before the cut; a copy of which no page can be read is refused.
    void countsOnlyThePagesThatShowOfDamagedChmFiles()
    {
        QL_REQUIRE_CORPUS();
        qsizetype pagesShown = 0;
        qsizetype cutCopiesKept = 0;
        const QByteArray file = readFile(corpusPath("chm/sanguo-gbk.chm"));
        for (const DamagedCopy &copy : damagedChmCopies("sanguo", file)) {
            const Report report = inspect("残.chm", copy.bytes);
            if (report.exitCode != 0) {
                QCOMPARE(report.messages(), QStringList{"残.chm：格式错误"});
                continue;
            }
            const int pages = report.book()["pages"].toInt(-1);
            const QStringList texts = report.text.split('\f');
            QVERIFY2(pages > 0, qPrintable(copy.name));
            QCOMPARE(texts.size(), pages);
            for (const QString &text : texts) {
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(copy.name));
                QVERIFY2(isMostlyReadable(text), qPrintable(copy.name));
            }
            pagesShown += pages;
            cutCopiesKept += copy.isCutShort;
        }
        QVERIFY(pagesShown > 0);
        QVERIFY(cutCopiesKept > 0);
    }

    /// A page that shows the error view, or the message that the book has nothing to show, in
    /// its place is no page shown, nor is one that holds only the end of a tag cut short.
    void countsThePagesThatShowNothingApart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("unreadablePages");
        QTest::newRow("pages that hold only the end of a tag")
            << readFile(fixturePath("cut-tags.chm")) << 1 << 2;
        // Contents that lead to no page give way to the pages that the file still holds.
        QTest::newRow("contents whose one page is lost, and a page that they do not list")
            << readFile(fixturePath("lost-pages.chm")) << 1 << 0;
        QTest::newRow("no contents: the home page alone")
            << readFile(fixturePath("unlabelled.chm")) << 1 << 0;
    }

    void countsThePagesThatShowNothingApart()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, pages);
        QFETCH(int, unreadablePages);
        const Report report = inspect("残.chm", content);
        QCOMPARE(report.exitCode, 0);
        QCOMPARE(report.book()["pages"].toInt(-1), pages);
        QCOMPARE(report.book()["unreadable_pages"].toInt(-1), unreadablePages);
        QVERIFY2(!report.text.contains("ad_1"), qPrintable(report.text));
    }

    /// An office document that cannot be converted, or that nothing here can convert, shows the
    /// error view in place of its pages: it gives a book, but no page.
    void countsTheErrorViewOfADocumentApart()
    {
        QByteArray junk(8000, Qt::Uninitialized);
        QRandomGenerator(36).fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        const Report report = inspect("坏.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + junk);
        QCOMPARE(report.exitCode, 0);
        QCOMPARE(report.book()["pages"].toInt(-1), 0);
        QCOMPARE(report.book()["unreadable_pages"].toInt(-1), 1);
        QVERIFY(report.text.isEmpty());
    }

    void refusesAChmWithoutAPageThatCanBeRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray file = readFile(fixturePath("mixed-pages.chm"));
        QTest::newRow("cut short with its one compressed block")
            << file.left(file.size() * 99 / 100);
        QTest::newRow("contents and a picture, but no page")
            << readFile(fixturePath("no-pages.chm"));
        QTest::newRow("a header alone") << QByteArray("ITSF");
    }

    void refusesAChmWithoutAPageThatCanBeRead()
    {
        QFETCH(QByteArray, content);
        const Report report = inspect("残.chm", content);
        QCOMPARE(report.exitCode, 1);
        QVERIFY(report.books().isEmpty());
        QCOMPARE(report.messages(), QStringList{"残.chm：格式错误"});
    }

    void endsInFailureWithoutABook()
    {
        const Report report = inspect("坏.zip", zipArchive({{"a.txt", "text"}}).chopped(30));
        QCOMPARE(report.exitCode, 1);
        QVERIFY(report.books().isEmpty());
        QCOMPARE(report.messages(), QStringList{"坏.zip：格式错误,无法解压"});
    }

    /// A picture that large is read off the main thread once its page has been painted.
    void picturesTheCoverThatTheFirstPageShows()
    {
        const QByteArray epub = zipArchive(
            {{"META-INF/container.xml",
              "<container><rootfiles><rootfile full-path='c.opf'/></rootfiles></container>"},
             {"c.opf", "<package><metadata><title>封</title></metadata><manifest>"
                       "<item id='n' href='toc.ncx' media-type='application/x-dtbncx+xml'/>"
                       "<item id='c' href='c.html'/></manifest><spine><itemref idref='c'/>"
                       "</spine></package>"},
             {"toc.ncx", "<ncx/>"},
             {"c.html", "<html><body><div><img src=\"cover.png\"/></div></body></html>"},
             {"cover.png", picture({800, 1200}, Qt::red)}});
        const QString png = scratchPath("cover.png");
        const Report report = inspect("封.epub", epub, {"--png", png});
        QCOMPARE(report.exitCode, 0);
        const QImage page(png);
        QCOMPARE(page.pixelColor(page.rect().center()), QColor(Qt::red));
    }

    /// The header of this CHM makes its reader divide by zero as the file opens.
    void refusesACrashingChmWithoutEnding()
    {
        const Report report = inspect("坏.chm", readFile(fixturePath("hostile-header.chm")));
        QCOMPARE(report.exitCode, 1);
        QVERIFY(report.books().isEmpty());
        QCOMPARE(report.messages(), QStringList{"坏.chm：格式错误"});
    }
};

QL_TEST(InspectTest)
#include "InspectTest.moc"
