#include "LocalBooks/Chm/ChmFormat.h"

#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Chm/ChmMetadata.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"

#include <QTemporaryDir>
#include <QThread>

namespace ql {

namespace {

Result<BookPtr> chmRecord(const QString &path, LocalBookType type)
{
    Result<QString> title = CHMDocument::TitleForFile(path);
    if (!title)
        return title.failure();
    auto book = std::make_shared<Book>();
    book->localBookType = type;
    book->setLocalFilePath(path);
    book->bookName = std::move(*title);
    return BookPtr(book);
}

/// The bytes as the "/#SYSTEM" object, and their halves as "/#WINDOWS" and "/#STRINGS".
void fuzzMetadata(QByteArrayView data)
{
    const QByteArray bytes = data.toByteArray();
    const qsizetype half = bytes.size() / 2;
    const ChmMetadataObjects objects{
        .windows = bytes.left(half),
        .strings = bytes.mid(half),
        .system = bytes,
        .exist = [](const QString &path) { return path.endsWith(".hhc"); }};
    (void)parseChmMetadata(objects);
}

/// The bytes as a sitemap of contents and of an index, whose page lists must refer to their pages.
void fuzzSitemap(QByteArrayView data)
{
    const QByteArray bytes = data.toByteArray();
    const CHMTableOfContent contents(bytes, "CP936");
    for (const CHMLinkItem *page : contents.pageList()) {
        if (contents.pageList().at(qsizetype(page->pageID())) != page)
            qFatal("a page of the list has another's number");
    }
    const CHMIndex index(bytes, {});
    for (const CHMLinkItem *page : index.pageList())
        (void)index.getNextPage(page);
}

/// Writes the bytes as a CHM file of the folder, since a CHM file is opened by its path.
QString writeChmFile(QByteArrayView data, const QString &name)
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(data.data(), data.size());
    return file.fileName();
}

/// The bytes as a whole CHM file, whose metadata objects are read as for naming a new book.
void fuzzFile(QByteArrayView data)
{
    if (const QString path = writeChmFile(data, "book.chm"); !path.isEmpty())
        (void)CHMDocument::TitleForFile(path);
}

/// The bytes as a whole CHM file opened for reading, with its contents and index read as the
/// reader's worker reads them, every object that its directory lists and every page that its
/// contents list, asked for as the web view asks.
void fuzzDocument(QByteArrayView data)
{
    // The document of a path stays open until another path is opened.
    static bool isSecond = false;
    isSecond = !isSecond;
    const QString path = writeChmFile(data, isSecond ? "second.chm" : "first.chm");
    if (path.isEmpty())
        return;
    const CHMDocumentPtr document = CHMDocument::OpenDocument(path);
    while (!document->tocIsReady())
        QThread::yieldCurrentThread();
    if (!document->directory())
        return;
    for (const std::string &object : document->directory()->paths())
        (void)document->content(QString::fromStdString(object));
    if (const auto toc = document->tocSource()) {
        for (const CHMLinkItem *page : toc->pageList())
            (void)document->answerRequest(QUrl("itss://chm/" + page->path()));
    }
}

} // namespace

LocalFormat chmFormat()
{
    return {.type = LocalBookType::Chm,
            .extensions = {"chm"},
            .traits = BookTrait::Web,
            .makeRecord = chmRecord,
            .reader = ReaderControllerRegistry::factoryOf<QLCHMReaderController>(),
            .fuzzEntries = {{"chm-metadata", fuzzMetadata},
                            {"chm-sitemap", fuzzSitemap},
                            {"chm-file", fuzzFile},
                            {"chm-document", fuzzDocument}}};
}

} // namespace ql
