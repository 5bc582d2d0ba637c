#include "LocalBooks/Qeb/QebFormat.h"

#include "LocalBooks/Qeb/QEBParser.h"
#include "LocalBooks/Qeb/QebFile.h"
#include "LocalBooks/Text/QLPureTextReaderController.h"

namespace ql {

namespace {

Result<BookPtr> qebRecord(const QString &path, LocalBookType)
{
    const Result<QebBookPtr> book = QEBParser::parseredQebBookFromFilePath(path);
    if (!book)
        return book.failure();
    if (const Status prepared = (*book)->handleQebBookContent(); !prepared)
        return prepared.failure();
    return BookPtr(*book);
}

void fuzzQeb(QByteArrayView data)
{
    (void)parseQeb(data);
}

} // namespace

LocalFormat qebFormat()
{
    using enum BookTrait;
    return {
        .type = LocalBookType::Qeb,
        .extensions = {"qeb"},
        .traits = Text | SplitFromOneText | FolderBesideFile,
        .makeRecord = qebRecord,
        .registerRecords = RecordRegistry::add<QebBook>,
        .reader = readerOf<QLPureTextReaderController>(),
        .fuzzEntries = {{"qeb", fuzzQeb}},
    };
}

} // namespace ql
