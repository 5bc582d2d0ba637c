/*
 * Pins down the table of local book formats and the error texts of their parsers. One test walks
 * the registered formats and checks that they are complete and do not overlap, and a table of rows
 * then fixes the number and abilities of each type, for local and for online books. The last test
 * feeds damaged input to the parsers and compares the exact messages. The formats are registered
 * once, before these tests run.
 */
#include "Foundation/Books/Book.h"
#include "Foundation/Files/FileDefine.h"
#include "LocalBooks/Chm/ChmMetadata.h"
#include "LocalBooks/Epub/LNEpubManager.h"
#include "LocalBooks/Epub/Package/EpubPackage.h"
#include "LocalBooks/Formats/LocalFormats.h"
#include "LocalBooks/Import/BookRecord.h"
#include "LocalBooks/Qeb/QebFile.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/TaggedBooks.h"
#include "LocalBooks/Umd/UmdFile.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QSet>

using namespace ql;
using namespace ql::test;

namespace {

/// What the book answers of itself, as words in a fixed order.
QString traitsOf(const Book &book)
{
    // The order of this list is part of the expected strings below. Since more comes last, a row
    // can add it by appending to a shared string.
    QStringList traits;
    for (const auto &[name, holds] : {std::pair{"text", book.isTextBook()},
                                      {"image", book.isImageBook()},
                                      {"web", book.isWebBook()},
                                      {"paged", book.isUsingPage()},
                                      {"contents", book.isSupportCategory()},
                                      {"marks", book.isSupportBookMark()},
                                      {"labels", book.isSupportBookLabel()},
                                      {"speech", book.isSupportSpeech()},
                                      {"more", book.isSupportMoreCategory()}}) {
        if (holds)
            traits.append(name);
    }
    return traits.join(' ');
}

// Takes results of different types, as long as they convert to bool and carry a failure with a
// message. An unexpected success becomes a readable text, so the comparison fails clearly instead
// of asking a success for its failure.
QString failureOf(const auto &result)
{
    return result ? QString("no failure") : result.failure().message;
}

} // namespace

class FormatsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerLocalBooks(); }

    // Types and extensions are collected across all formats, so a repeat is caught even between
    // two different formats. A shared extension would leave it open which type a file gets, and
    // the lookup by extension has to lead back to the same format.
    void everyFormatIsWholeAndHasOneType()
    {
        QSet<LocalBookType> types;
        QSet<QString> extensions;
        for (const LocalFormat &format : LocalFormats::all()) {
            const QString name = format.extensions.join(',');
            QVERIFY2(format.type != LocalBookType::Unknown, qPrintable(name));
            QVERIFY2(!types.contains(format.type), qPrintable(name));
            types.insert(format.type);
            QVERIFY2(format.makeRecord && format.reader && !format.refusal.isEmpty(),
                     qPrintable(name));
            for (const QString &extension : format.extensions) {
                QVERIFY2(!extensions.contains(extension), qPrintable(extension));
                extensions.insert(extension);
                QCOMPARE(FileDefine::fileTypeWithExtension(extension), format.type);
            }
        }
    }

    // The numbers are written out so that a reordered enumeration fails: a type inserted before
    // epub, for example, would move epub from 2 to 3 and shift the types after it.
    void everyTypeKeepsItsNumberExtensionAndTraits_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("isLocal");
        QTest::addColumn<QString>("traits");

        // These sets are shared by rows whose types behave alike, so changing one of them changes
        // the expectation for several formats.
        const QString text = "text contents marks labels speech";
        const QString pagedText = "text paged contents marks labels speech";
        const QString web = "web paged";
        const QString image = "image paged marks";
        QTest::newRow("txt") << "txt" << 0 << true << text;
        QTest::newRow("pdf") << "pdf" << 1 << true << image;
        QTest::newRow("epub") << "epub" << 2 << true << pagedText;
        QTest::newRow("qeb") << "qeb" << 3 << true << text;
        QTest::newRow("umd") << "umd" << 4 << true << text;
        QTest::newRow("chm") << "chm" << 5 << true << web;
        QTest::newRow("htm") << "htm" << 6 << true << web;
        QTest::newRow("html") << "html" << 7 << true << web;
        QTest::newRow("xhtml") << "xhtml" << 8 << true << web;
        QTest::newRow("cbz") << "cbz" << 9 << true << image;
        QTest::newRow("doc") << "doc" << 10 << true << web;
        QTest::newRow("docx") << "docx" << 11 << true << web;
        QTest::newRow("ppt") << "ppt" << 12 << true << web;
        QTest::newRow("pptx") << "pptx" << 13 << true << web;
        QTest::newRow("xls") << "xls" << 14 << true << web;
        QTest::newRow("xlsx") << "xlsx" << 15 << true << web;

        // The same type answers differently when the book is not a local file: umd becomes paged,
        // and cbz and chm gain contents. Of these rows only the txt one has more, so an online
        // book downloaded whole as epub does not.
        QTest::newRow("online") << "txt" << 0 << false << pagedText + " more";
        QTest::newRow("online, downloaded whole") << "epub" << 2 << false << pagedText;
        QTest::newRow("online umd") << "umd" << 4 << false << pagedText;
        QTest::newRow("online comic") << "cbz" << 9 << false << "image paged contents marks";
        QTest::newRow("online chm") << "chm" << 5 << false << "web paged contents";

        // Extensions are matched exactly, case included, so TXT is as unknown as zip. An unknown
        // type is stored as -1 and is still paged.
        for (const char *unknown : {"zip", "rar", "7z", "mobi", "TXT", "ptxt", "key", "cbr", ""})
            QTest::addRow("unknown .%s", unknown) << unknown << -1 << true << "paged";
    }

    void everyTypeKeepsItsNumberExtensionAndTraits()
    {
        QFETCH(QString, extension);
        QFETCH(int, stored);
        QFETCH(bool, isLocal);
        Book book;
        book.localBookType = FileDefine::fileTypeWithExtension(extension);
        book.isLocalFile = isLocal;

        QCOMPARE(int(book.localBookType), stored);
        // Only the unknown type has a negative number, so it alone may lack a format here.
        QCOMPARE(LocalFormats::ofType(book.localBookType) != nullptr, stored >= 0);
        // QTEST compares with the column of that name in the current row, which is why traits is
        // not fetched above.
        QTEST(traitsOf(book), "traits");
    }

    /// What a parser says of a file that it refuses reaches the log of the import.
    void parsersSayWhatFailed()
    {
        const QByteArray umd = umdFile({"题", {"一"}, {"文"}});
        // Each call uses the same path, so the archives replace one another. That works because
        // failureOf turns a result into text before the next case is built.
        const auto epubBook = [](const QByteArray &archive) {
            const QString path =
                writeFile(FileDefine::quillaneLocalBookDirectory() + "/refused.epub", archive);
            return LNEpubManager().generateLocalEpubBookWithFilePath(path);
        };
        // The package has a title and a manifest item, which leaves the empty spine as the thing
        // to complain about.
        const QByteArray noSpine =
            "<package><metadata><title>书</title></metadata><manifest><item id='a' "
            "href='a.html'/></manifest><spine/></package>";
        // The EPUB cases go step by step: container text, package text, then whole archives
        // lacking the container or the package that it names. For UMD, one case replaces the first
        // four bytes and keeps the length, while the other drops the last three bytes so that the
        // final record is cut short. The QEB file is cut to its first 60 bytes, and the CHM
        // metadata has both of its given parts empty.
        const std::pair<QString, QString> cases[] = {
            {failureOf(parseEpubContainer("<container><rootfiles/></container>")),
             "EPUB: the container names no package file"},
            {failureOf(parseEpubContainer("not xml")), "EPUB: the container is not XML"},
            {failureOf(parseEpubPackageDocument(noSpine)),
             "EPUB: the package's spine lists no chapter to read"},
            {failureOf(epubBook(zipArchive({{"a.txt", "a"}}))),
             "EPUB: the book has no container, META-INF/container.xml"},
            {failureOf(epubBook(zipArchive(
                 {{"META-INF/container.xml", "<container><rootfiles><rootfile full-path='x.opf'/>"
                                             "</rootfiles></container>"}}))),
             "EPUB: the package file that the container names is missing: x.opf"},
            {failureOf(parseUmd("UMD?" + umd.mid(4))), "非UMD文件"},
            {failureOf(parseUmd(umd.first(umd.size() - 3))), "UMD: the file ends inside a record"},
            {failureOf(parseQeb(qebFile({"题", {"一"}, {"文"}}).first(60))),
             "QEB: the file holds no text"},
            {failureOf(parseChmMetadata({.windows = QByteArray(), .strings = QByteArray()})),
             "CHM: the file has no /#SYSTEM object"},
            {failureOf(makeBookRecord("a.mobi", LocalBookType::Unknown)),
             "Import: no format reads the file"},
        };
        for (const auto &[failure, expected] : cases)
            QCOMPARE(failure, expected);
        // Only the beginning is compared, because the words after the colon give the particular
        // reason and are not fixed by this test.
        QVERIFY(
            epubBook("not a zip").failure().message.startsWith("EPUB: cannot unpack the file: "));
    }
};

QL_TEST(FormatsTest)
#include "FormatsTest.moc"
