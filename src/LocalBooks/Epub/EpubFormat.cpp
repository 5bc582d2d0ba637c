/*
 * Describes EPUB to the rest of the reader and supplies the functions behind the description. One
 * builds a book's record by reading its package, while the other two pass raw bytes to the package
 * parsers and the chapter importer and discard the results.
 */
#include "LocalBooks/Epub/EpubFormat.h"

#include "LocalBooks/Epub/Html/EpubFileContentHandler.h"
#include "LocalBooks/Epub/LNEpubManager.h"
#include "LocalBooks/Epub/Package/EpubContents.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Epub/Package/EpubPackage.h"
#include "LocalBooks/Epub/QLEpubReaderController.h"

#include <QTemporaryDir>

namespace ql {

namespace {

Result<BookPtr> epubRecord(const QString &path, LocalBookType type)
{
    // A file that cannot be read as a book passes its failure on unchanged. Type and path are set
    // on success alone, before the record is handed out as a plain book.
    const auto book = LNEpubManager().generateLocalEpubBookWithFilePath(path);
    if (!book)
        return book.failure();
    (*book)->localBookType = type;
    (*book)->setLocalFilePath(path);
    return BookPtr(*book);
}

/// The bytes as each of the documents that name a book's files: its container, its package and
/// its contents in both forms.
void fuzzPackage(QByteArrayView data)
{
    (void)parseEpubContainer(data);
    (void)parseEpubPackageDocument(data);
    (void)parseEpubContents(data, EpubContentsKind::Ncx);
    (void)parseEpubContents(data, EpubContentsKind::Page);
}

void fuzzChapterHtml(QByteArrayView data)
{
    // One temporary folder serves all calls, so no input pays for making its own. It is removed
    // when the program ends.
    static const QTemporaryDir folder;
    (void)EpubFileContentHandler::attFromHtmlString(QString::fromUtf8(data),
                                                    EpubLocation::ofBookFolder(folder.path()));
}

} // namespace

LocalFormat epubFormat()
{
    return {.type = LocalBookType::Epub,
            .extensions = {"epub"},
            .traits = BookTrait::Text | BookTrait::FolderBesideFile,
            .makeRecord = epubRecord,
            .registerRecords = RecordRegistry::add<LNEpubBook, LNEpubChapter>,
            .reader = ReaderControllerRegistry::factoryOf<QLEpubReaderController>(),
            .refusal = QStringLiteral("不支持的epub格式"),
            .fuzzEntries = {{"epub-package", fuzzPackage}, {"chapter-html", fuzzChapterHtml}}};
}

} // namespace ql
