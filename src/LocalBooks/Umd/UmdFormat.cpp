#include "LocalBooks/Umd/UmdFormat.h"

#include "LocalBooks/Text/QLPureTextReaderController.h"
#include "LocalBooks/Umd/UMDDecoder.h"
#include "LocalBooks/Umd/UmdFile.h"

namespace ql {

namespace {

Result<BookPtr> umdRecord(const QString &path, LocalBookType)
{
    const Result<UMDPtr> book = UMDDecoder::getUMDFile(path);
    if (!book)
        return book.failure();
    (*book)->handleUmdBookContent();
    return BookPtr(*book);
}

void fuzzUmd(QByteArrayView data)
{
    (void)parseUmd(data);
}

} // namespace

LocalFormat umdFormat()
{
    using enum BookTrait;
    return {
        .type = LocalBookType::Umd,
        .extensions = {"umd"},
        .traits = Text | SplitFromOneText | FolderBesideFile,
        .makeRecord = umdRecord,
        .registerRecords = RecordRegistry::add<UMD>,
        .reader = readerOf<QLPureTextReaderController>(),
        .fuzzEntries = {{"umd", fuzzUmd}},
    };
}

} // namespace ql
