#include "Foundation/Archive/ArchiveExtractor.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/BareReader.h"
#include "LocalBooks/Support/Importing.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "Platform/Core/Home.h"
#include "Platform/Documents/OfficeConverter.h"
#include "Platform/Documents/PdfDocument.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using namespace ql;
using namespace ql::test;

namespace {

constexpr int conversionPatienceMs = 120'000;

/// Documents of each office kind, of our own writing: a letter, a table and a slide.
QString fixtureFolder()
{
    return Home::temporary() + "/office-documents";
}

/// Real documents that come in an archive of the corpus, unpacked when the corpus is there.
QString archivedCorpusFolder()
{
    return Home::temporary() + "/corpus-documents";
}

/// The other office kind's extension, as files named for the wrong kind have it.
QString siblingExtension(const QString &extension)
{
    static const QHash<QString, QString> siblings{{"doc", "docx"}, {"docx", "doc"},
                                                  {"xls", "xlsx"}, {"xlsx", "xls"},
                                                  {"ppt", "pptx"}, {"pptx", "ppt"}};
    return siblings.value(extension);
}

QString withoutSpace(QString text)
{
    return text.removeIf([](QChar character) { return character.isSpace(); });
}

/// What the reader shows of a file imported under the name: the text of each page of the
/// document, a form feed between pages, or the message that stands in its place.
QString shownText(const QString &name, const QByteArray &content)
{
    BareReader &reader = BareReader::open(importBook(name, content));
    const WebReaderVC &page =
        *dynamic_cast<QLWebReaderController &>(*reader.controller).webReader();
    if (!waitUntil([&] { return page.documentView() || !page.message().isEmpty(); },
                   conversionPatienceMs))
        return "nothing shown";
    if (!page.documentView())
        return page.message();
    const PdfDocument &document = *page.documentView()->document();
    const QObject receiver;
    QStringList pages;
    for (qsizetype index = 0; index < document.pageCount(); ++index) {
        std::optional<QString> text;
        document.readPageText(index, &receiver, [&](QString read) { text = std::move(read); });
        pages.append(waitUntil([&] { return text.has_value(); }) ? withoutSpace(*text) : "unread");
    }
    return pages.join('\f');
}

} // namespace

class RenamedDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        signIn();
        registerLocalBooks();
        QVERIFY(extractArchive(fixturePath("office-documents.zip"), ArchiveFormat::Zip,
                               fixtureFolder()));
        if (const QString archive = corpusPath("archive/documents.7z"); QFile::exists(archive))
            QVERIFY(extractArchive(archive, ArchiveFormat::SevenZip, archivedCorpusFolder()));
    }

    /// Each document under its own name, then under its sibling's, whose text must be the same;
    /// rich text is saved as a Word document by other editors.
    void showsADocumentNamedForAnotherKindAsUnderItsOwnName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sameAs");
        QStringList sources;
        for (const char *name :
             {"letter.doc", "letter.docx", "table.xls", "table.xlsx", "slides.ppt", "slides.pptx"})
            sources.append(fixtureFolder() + '/' + name);
        for (const char *name : {"chinese.doc", "sample.docx", "chinese-provinces.xls",
                                 "chinese.xlsx", "chinese.ppt", "sample.pptx"})
            sources.append(corpusPath(QString("office/") + name));
        for (const char *name : {"testWORD.doc", "testEXCEL.xls", "testPPT.ppt"})
            sources.append(archivedCorpusFolder() + "/test-documents/" + name);
        for (const QString &source : sources) {
            const QFileInfo file(source);
            const QString renamed = file.completeBaseName() + '.' + siblingExtension(file.suffix());
            QTest::addRow("%s", qPrintable(file.fileName())) << source << file.fileName() << "";
            QTest::addRow("%s as %s", qPrintable(file.fileName()), qPrintable(renamed))
                << source << renamed << source;
        }
        QTest::newRow("rich text as letter.doc") << fixtureFolder() + "/letter.rtf"
                                                 << "letter.doc" << fixtureFolder() + "/letter.doc";
    }

    void showsADocumentNamedForAnotherKindAsUnderItsOwnName()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, sameAs);
        static QHash<QString, QString> textsUnderOwnNames;
        if (!OfficeConverter::isAvailable())
            QSKIP("LibreOffice is not installed");
        if (!QFile::exists(source))
            QSKIP("The corpus of real books is absent");
        const QString text = shownText(name, readFile(source));
        if (sameAs.isEmpty()) {
            QVERIFY2(text.size() > 1 && text != "格式错误", qPrintable(text));
            textsUnderOwnNames.insert(source, text);
            return;
        }
        QVERIFY2(textsUnderOwnNames.contains(sameAs),
                 "The document under its own name showed no text");
        QCOMPARE(text, textsUnderOwnNames.value(sameAs));
    }
};

QL_TEST(RenamedDocumentsTest)
#include "RenamedDocumentsTest.moc"
