#include "LocalBooks/Import/BookRecord.h"

#include "Foundation/Books/ComicBook.h"
#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Epub/LNEpubManager.h"
#include "LocalBooks/Qeb/QEBParser.h"
#include "LocalBooks/Umd/UMDDecoder.h"

namespace ql {

namespace {

Result<BookPtr> epubRecord(const QString &path)
{
    const BookPtr book = LNEpubManager().generateLocalEpubBookWithFilePath(path);
    if (!book)
        return Failure{"Not a usable EPUB"};
    book->localBookType = LocalBookType::Epub;
    book->setLocalFilePath(path);
    return book;
}

Result<BookPtr> qebRecord(const QString &path)
{
    const Result<QebBookPtr> book = QEBParser::parseredQebBookFromFilePath(path);
    if (!book)
        return book.failure();
    if (const Status prepared = (*book)->handleQebBookContent(); !prepared)
        return prepared.failure();
    return BookPtr(*book);
}

Result<BookPtr> umdRecord(const QString &path)
{
    const Result<UMDPtr> book = UMDDecoder::getUMDFile(path);
    if (!book)
        return book.failure();
    (*book)->handleUmdBookContent();
    return BookPtr(*book);
}

Result<BookPtr> chmRecord(const QString &path)
{
    if (CHMDocument::CrashesOnOpening(path))
        return Failure{"A CHM file whose reader crashes"};
    auto book = std::make_shared<Book>();
    book->localBookType = LocalBookType::Chm;
    book->setLocalFilePath(path);
    book->bookName = CHMDocument::TitleForFile(path);
    return BookPtr(book);
}

/// For a file that is first read when the book is opened.
template<typename Record>
BookPtr unreadRecord(const QString &path, LocalBookType type)
{
    auto book = std::make_shared<Record>();
    book->localBookType = type;
    book->setLocalFilePath(path);
    return book;
}

} // namespace

Result<BookPtr> makeBookRecord(const QString &path, LocalBookType type)
{
    switch (type) {
    case LocalBookType::Epub:
        return epubRecord(path);
    case LocalBookType::Qeb:
        return qebRecord(path);
    case LocalBookType::Umd:
        return umdRecord(path);
    case LocalBookType::Chm:
        return chmRecord(path);
    case LocalBookType::Cbz:
        return unreadRecord<ComicBook>(path, type);
    default:
        return unreadRecord<Book>(path, type);
    }
}

} // namespace ql
