#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "Support/DamagedChm.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>

using namespace ql;
using namespace ql::test;

namespace {

/// Every copy is done with in this time, or something waits that never ends.
constexpr int copyPatienceMs = 5'000;
constexpr int childPatienceMs = 120'000;
constexpr char digestPathVariable[] = "QUILLANE_TEST_DIGEST";

/// The damaged copies of the fixtures, and of a book of the corpus when it is there.
QList<DamagedCopy> damagedCopies()
{
    QList<DamagedCopy> copies;
    for (const QString name : {"pages", "late-index"})
        copies += damagedChmCopies(name, readFile(fixturePath(name + ".chm")));
    if (const QString book = corpusPath("chm/sanguo-gbk.chm"); QFile::exists(book))
        copies += damagedChmCopies("sanguo", readFile(book));
    return copies;
}

/// A line for each object of each copy: its path and a digest of what the document reads of it.
QByteArray digestOfEveryObject(const QList<DamagedCopy> &copies)
{
    QByteArray digest;
    for (const DamagedCopy &copy : copies) {
        const QString path = writeFile(scratchPath(copy.name + ".chm"), copy.bytes);
        const CHMDocumentPtr document = CHMDocument::OpenDocument(path);
        if (!document->directory())
            continue;
        for (const std::string &object : document->directory()->paths()) {
            const std::optional<QByteArray> bytes =
                document->content(QString::fromStdString(object));
            digest += copy.name.toUtf8() + ' ' + QByteArray::fromStdString(object) + ' '
                      + (bytes ? QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex()
                               : "none")
                      + '\n';
        }
    }
    return digest;
}

/// Runs the test function in a process of its own whose heap is filled with this byte, and
/// answers what it wrote; null when it failed.
std::optional<QByteArray> runUnderHeapFill(const char *function, int fill)
{
    const QString output = scratchPath(QString("digest-%1").arg(fill));
    QProcessEnvironment environment = childEnvironment(scratchPath("home"));
    environment.insert("MALLOC_PERTURB_", QString::number(fill));
    environment.insert(digestPathVariable, output);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QCoreApplication::arguments().at(1), function});
    if (!child.waitForFinished(childPatienceMs) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return std::nullopt;
    return readFile(output);
}

} // namespace

class ChmDamageTest : public QObject
{
    Q_OBJECT

private slots:
    /// Opens each copy as the reader does and reads every page that its contents list, or that
    /// its directory holds when the contents are lost.
    void endsSoonWithEveryDamagedCopyOfTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        for (const QString name : {"putty", "sanguo-gbk", "small"}) {
            const QByteArray file = readFile(corpusPath("chm/" + name + ".chm"));
            qsizetype pagesRead = 0;
            for (const DamagedCopy &damage : damagedChmCopies(name, file)) {
                const QString path = writeFile(scratchPath(damage.name + ".chm"), damage.bytes);
                QElapsedTimer clock;
                clock.start();
                const CHMDocumentPtr document = CHMDocument::OpenDocument(path);
                QVERIFY2(waitUntil([&] { return document->tocIsReady(); }, copyPatienceMs),
                         qPrintable(damage.name));
                if (const auto toc = document->tocSource()) {
                    for (const CHMLinkItem *page : toc->pageList())
                        pagesRead += document->content(page->path()).has_value();
                }
                QVERIFY2(clock.elapsed() < copyPatienceMs, qPrintable(damage.name));
            }
            // Most damage costs a few pages; the copies cut short keep what lies before the cut.
            if (name != "small")
                QVERIFY2(pagesRead > 0, qPrintable(name));
        }
    }

    /// What the stream did not write is never read: the heap's earlier content cannot show.
    void readsTheSameBytesOfADamagedFileUnderAnyHeapFill()
    {
        const std::optional<QByteArray> low = runUnderHeapFill("writeDigestOfDamagedCopies", 1);
        const std::optional<QByteArray> high = runUnderHeapFill("writeDigestOfDamagedCopies", 200);
        QVERIFY(low && high);
        QVERIFY(!low->isEmpty());
        const QList<QByteArray> lowLines = low->split('\n');
        const QList<QByteArray> highLines = high->split('\n');
        QCOMPARE(lowLines.size(), highLines.size());
        for (qsizetype line = 0; line < lowLines.size(); ++line)
            QCOMPARE(lowLines[line], highLines[line]);
    }

    /// Neither what the contents' thread reads first nor the object read before decides what a
    /// damaged file gives of an object.
    void readsAnObjectTheSameWhateverWasReadBeforeIt()
    {
        for (const QString name : {"pages", "late-index"}) {
            const QByteArray file = readFile(fixturePath(name + ".chm"));
            for (const DamagedCopy &copy : damagedChmCopies(name, file)) {
                const QString path = writeFile(scratchPath(copy.name + ".chm"), copy.bytes);
                const CHMDocumentPtr first = CHMDocument::OpenDocument(path);
                if (!first->directory())
                    continue;
                QStringList objects;
                for (const std::string &object : first->directory()->paths())
                    objects.append(QString::fromStdString(object));
                QHash<QString, std::optional<QByteArray>> read;
                for (const QString &before : objects) {
                    const CHMDocumentPtr document = CHMDocument::OpenDocument(path);
                    QVERIFY(waitUntil([&] { return document->tocIsReady(); }));
                    (void)document->content(before);
                    for (const QString &object : objects) {
                        const std::optional<QByteArray> bytes = document->content(object);
                        if (!read.contains(object))
                            read.insert(object, bytes);
                        QVERIFY2(read.value(object) == bytes,
                                 qPrintable(copy.name + ": " + object + " after " + before));
                    }
                }
            }
        }
    }

    void writeDigestOfDamagedCopies()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        writeFile(qEnvironmentVariable(digestPathVariable), digestOfEveryObject(damagedCopies()));
    }

    /// The objects that name the contents, and the index streams, lie in the last compressed
    /// blocks of this file, after every page, as the usual compiler lays them out: cut there, it
    /// keeps every page whose blocks lie before the cut, and still opens at its contents. So it
    /// does when the name of its reset table is damaged, and the section is read from its start.
    void keepsThePagesBeforeTheCutOfAFileWhoseIndexComesLast_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("losesResetTable");
        QTest::addColumn<int>("pagesKept");
        QTest::newRow("whole") << 100 << false << 12;
        QTest::newRow("cut at 99%") << 99 << false << 12;
        QTest::newRow("cut at 90%") << 90 << false << 7;
        QTest::newRow("reset table lost") << 100 << true << 12;
        QTest::newRow("reset table lost, cut at 90%") << 90 << true << 7;
    }

    void keepsThePagesBeforeTheCutOfAFileWhoseIndexComesLast()
    {
        QFETCH(int, percent);
        QFETCH(bool, losesResetTable);
        QFETCH(int, pagesKept);
        QByteArray file = readFile(fixturePath("late-index.chm"));
        if (losesResetTable)
            file.replace("{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable",
                         "{wFC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable");
        const QString path = writeFile(
            scratchPath(QString("late-index-%1-%2.chm").arg(percent).arg(losesResetTable)),
            file.left(file.size() * percent / 100));
        const Result<QString> title = CHMDocument::TitleForFile(path);
        QVERIFY(title);
        QCOMPARE(*title, "末页索引");
        const CHMDocumentPtr document = CHMDocument::OpenDocument(path);
        QVERIFY(waitUntil([&] { return document->tocIsReady(); }));
        QCOMPARE(chmObjectPath(document->tocPath()), "/toc.hhc");
        const auto toc = document->tocSource();
        QVERIFY(toc);
        QStringList shown;
        for (const CHMLinkItem *page : toc->pageList()) {
            if (document->resource(page->path()))
                shown += page->path();
        }
        QStringList expected;
        for (int page = 1; page <= pagesKept; ++page)
            expected += QString("p%1.htm").arg(page, 2, 10, QChar('0'));
        QCOMPARE(shown, expected);
        QStringDecoder fromGbk("GB18030");
        const QString first = fromGbk(document->content("p01.htm").value_or(QByteArray()));
        QVERIFY(first.contains("<h1>第1页</h1>"));
    }
};

QL_TEST(ChmDamageTest)
#include "ChmDamageTest.moc"
