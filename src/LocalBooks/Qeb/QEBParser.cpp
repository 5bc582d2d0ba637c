/*
 * Copies the parsed tables of a QEB file into a new QebBook, passing a parse failure on, and
 * leaves the text compressed.
 */
#include "LocalBooks/Qeb/QEBParser.h"

#include "LocalBooks/Tagged/TaggedFormat.h"

namespace ql::QEBParser {

Result<QebBookPtr> parseredQebBookFromFilePath(const QString &path)
{
    // A file that cannot be read arrives here as empty bytes, which parseQeb() refuses for lack of
    // text.
    const Result<QebFile> file = parseQeb(TaggedFormat::readFile(path));
    if (!file)
        return file.failure();

    auto book = std::make_shared<QebBook>();
    book->localBookType = LocalBookType::Qeb;
    book->setLocalFilePath(path);
    book->bookName = file->title;
    book->au = file->author;
    book->year = file->year;
    book->month = file->month;
    book->day = file->day;
    book->gender = file->gender;
    // These are places in the file at path, so it must stay unchanged until its segments are
    // inflated.
    book->zipSegments = file->zipSegments;
    book->coverData = file->coverData;
    book->chapterOffs = file->chapterOffs;
    book->chapterTitles = file->chapterTitles;
    book->contentLength = file->contentLength;
    return book;
}

Result<QebBookPtr> parseredQebBookFromChapter(const Chapter &chapter)
{
    Result<QebBookPtr> book = parseredQebBookFromFilePath(chapter.chapterFilePath());
    if (book) {
        (*book)->bid = chapter.bid;
        (*book)->bs = chapter.bs;
    }
    return book;
}

} // namespace ql::QEBParser
