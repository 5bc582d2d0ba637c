/*
 * Checks that officeKindOfContent tells the kind of an office file from its bytes alone. Two
 * helpers build the smallest inputs in memory, a compound file and a zip package, and the data
 * slot pairs them with the kind expected. The test slot then makes one call for each row. The last
 * slot makes the same call on a corpus of real documents and compares the answer with
 * officeKindOfExtension.
 */
#include "Platform/Documents/OfficeKind.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

namespace {

// Marks in the chaining table: the end of a chain, a sector that the table itself takes, and a
// sector not in use.
constexpr quint32 endOfChain = 0xFFFF'FFFE;
constexpr quint32 tableSector = 0xFFFF'FFFD;
// In a directory entry the same value means that there is no sibling or child.
constexpr quint32 freeSector = 0xFFFF'FFFF;
constexpr int sectorSize = 512;

enum class DirectoryChain { Ends, Loops };

/// A compound file of 512-byte sectors: the chaining table in sector 0, the directory in sector
/// 1, and empty streams of these names in the root, each the right sibling of the one before.
/// `lastSibling` is the right sibling of the last, which a damaged file can point back.
QByteArray compoundFile(const QStringList &streams, DirectoryChain chain = DirectoryChain::Ends,
                        quint32 lastSibling = freeSector)
{
    // The sector size is written as a power of two, 1 << 9 = 512, so it has to change together
    // with sectorSize. The last zero is the number of the sector that holds the table.
    QByteArray header = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, '\0')
                        + littleEndian(0x3E, 2) + littleEndian(3, 2) + littleEndian(0xFFFE, 2)
                        + littleEndian(9, 2) + littleEndian(6, 2) + QByteArray(10, '\0')
                        + littleEndian(1, 4) + littleEndian(1, 4) + QByteArray(4, '\0')
                        + littleEndian(4096, 4) + littleEndian(endOfChain, 4) + littleEndian(0, 4)
                        + littleEndian(endOfChain, 4) + littleEndian(0, 4) + littleEndian(0, 4);
    // The header lists up to 109 table sectors. The first is written above, and 108 unused ones
    // fill the header to 76 + 109 * 4 = 512 bytes, so that sector 0 starts at offset 512.
    for (int entry = 1; entry < 109; ++entry)
        header += littleEndian(freeSector, 4);

    // Item 0 is the table's own sector and item 1 the directory's. With Loops, item 1 names sector
    // 1 again, so a reader that follows the chain never comes to an end mark.
    QByteArray table = littleEndian(tableSector, 4)
                       + littleEndian(chain == DirectoryChain::Ends ? endOfChain : 1, 4);
    // Two items take 8 bytes; the rest of the sector is filled so that the directory starts at
    // offset 1024.
    while (table.size() < sectorSize)
        table += littleEndian(freeSector, 4);

    // One directory entry of 128 bytes. The name has a fixed field of 64 bytes, and padding does
    // not shorten a longer one, so a name may have at most 31 units and its closing zero.
    const auto entry = [](const QString &name, int type, quint32 right, quint32 child) {
        QByteArray bytes;
        for (const QChar unit : name)
            bytes += littleEndian(unit.unicode(), 2);
        bytes = bytes.leftJustified(64, '\0');
        // The length is in bytes and counts the closing zero: "Book" gives (4 + 1) * 2 = 10.
        bytes += littleEndian((name.size() + 1) * 2, 2) + char(type) + char(1)
                 + littleEndian(freeSector, 4) + littleEndian(right, 4) + littleEndian(child, 4);
        // The first sector of the stream belongs at offset 0x74. The zeros after it make the
        // stream's size 0.
        bytes += QByteArray(0x74 - bytes.size(), '\0') + littleEndian(endOfChain, 4);
        return bytes.leftJustified(128, '\0');
    };
    QByteArray directory = entry("Root Entry", 5, freeSector, streams.isEmpty() ? freeSector : 1);
    // The root is entry 0, so stream 0 is entry 1 and its right sibling is entry 2, hence the + 2.
    for (qsizetype stream = 0; stream < streams.size(); ++stream) {
        const bool isLast = stream + 1 == streams.size();
        directory +=
            entry(streams[stream], 2, isLast ? lastSibling : quint32(stream + 2), freeSector);
    }
    // The directory's one sector has room for four entries: the root and three streams.
    return header + table + directory.leftJustified(sectorSize, '\0');
}

// The members all hold the same content, so only their names can set one package apart from
// another.
QByteArray package(const QList<QByteArray> &parts)
{
    QList<ArchiveMember> members;
    for (const QByteArray &part : parts)
        members.append({part, "<x/>"});
    return zipArchive(members);
}

} // namespace

class OfficeKindTest : public QObject
{
    Q_OBJECT

private slots:
    void tellsTheKindFromTheContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kind");
        using enum OfficeKind;
        const QByteArray types = "[Content_Types].xml";
        // The telling stream comes second, so it is found only by following the sibling link.
        QTest::newRow("Word document")
            << compoundFile({"1Table", "WordDocument"}) << int(WordBinary);
        QTest::newRow("workbook") << compoundFile({"Workbook"}) << int(SpreadsheetBinary);
        QTest::newRow("workbook of Excel 5") << compoundFile({"Book"}) << int(SpreadsheetBinary);
        QTest::newRow("slides") << compoundFile({"Current User", "PowerPoint Document"})
                                << int(PresentationBinary);
        QTest::newRow("names in another case") << compoundFile({"WORDDOCUMENT"}) << int(WordBinary);
        QTest::newRow("a compound file of another kind")
            << compoundFile({"Contents"}) << int(Unknown);
        // Neither the first kind found nor the last one wins.
        QTest::newRow("two kinds at its root")
            << compoundFile({"WordDocument", "Workbook"}) << int(Unknown);
        // The links run 1, 2, 1 and so on. The walk has to stop, and still keeps the kind it
        // found.
        QTest::newRow("siblings that point back")
            << compoundFile({"WordDocument", "Data"}, DirectoryChain::Ends, 1) << int(WordBinary);
        // Here the answer is Unknown although the directory does hold a WordDocument stream.
        QTest::newRow("a directory chain that loops")
            << compoundFile({"WordDocument"}, DirectoryChain::Loops) << int(Unknown);
        // The first 1000 bytes end inside the table sector, before the directory at 1024.
        QTest::newRow("compound file cut short")
            << compoundFile({"WordDocument"}).left(1000) << int(Unknown);
        // After the mark every field has all its bits set, so no size or sector number in the
        // header is usable.
        QTest::newRow("the mark alone")
            << QByteArray::fromHex("d0cf11e0a1b11ae1").leftJustified(512, '\xff') << int(Unknown);

        QTest::newRow("Word package")
            << package({types, "_rels/.rels", "word/document.xml"}) << int(WordXml);
        QTest::newRow("workbook package")
            << package({types, "xl/workbook.xml", "xl/worksheets/sheet1.xml"})
            << int(SpreadsheetXml);
        QTest::newRow("slides package")
            << package({types, "ppt/presentation.xml"}) << int(PresentationXml);
        // The embedded workbook is a part of the document and does not make the package ambiguous.
        QTest::newRow("Word package holding a workbook")
            << package({types, "word/document.xml", "word/embeddings/Sheet1.xlsx"}) << int(WordXml);
        QTest::newRow("package without its types")
            << package({"word/document.xml"}) << int(Unknown);
        QTest::newRow("package of another kind")
            << package({"mimetype", "content.xml", "META-INF/manifest.xml"}) << int(Unknown);
        // The closing record of a zip without a comment is 22 bytes long, so cutting 30 removes it
        // and the end of the member list.
        QTest::newRow("package cut short")
            << package({types, "word/document.xml"}).chopped(30) << int(Unknown);

        QTest::newRow("rich text") << QByteArray("{\\rtf1\\ansi 信}") << int(RichText);
        QTest::newRow("plain text") << QByteArray("一封信") << int(Unknown);
        QTest::newRow("nothing") << QByteArray() << int(Unknown);
    }

    void tellsTheKindFromTheContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QCOMPARE(int(officeKindOfContent(content)), kind);
    }

    /// Real documents, written by other programs, are of the kind that their names say.
    void tellsTheKindOfRealDocuments()
    {
        QL_REQUIRE_CORPUS();
        const QFileInfoList files = QDir(corpusPath("office")).entryInfoList(QDir::Files);
        // Without this, an empty or absent folder would pass with nothing compared.
        QVERIFY(!files.isEmpty());
        for (const QFileInfo &file : files) {
            const OfficeKind kind = officeKindOfContent(readFile(file.filePath()));
            QVERIFY2(kind == officeKindOfExtension(file.suffix()), qPrintable(file.fileName()));
        }
    }
};

QL_TEST(OfficeKindTest)
#include "OfficeKindTest.moc"
