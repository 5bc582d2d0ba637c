#include "LocalBooks/Text/TextFormat.h"

#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Text/ChapterFinder.h"
#include "LocalBooks/Text/QLPureTextReaderController.h"

namespace ql {

namespace {

void checkChapterStarts(const QString &text)
{
    const QList<ChapterStart> starts = findChapters(text);
    qint64 previous = -1;
    for (const ChapterStart &start : starts) {
        if (start.offset <= previous || start.offset > text.size())
            qFatal("chapter starts out of order");
        previous = start.offset;
    }
    if (starts.isEmpty() || starts.first().offset != 0)
        qFatal("the first chapter does not start at 0");
}

/// Decoding picks the text's encoding first, as an import does. A short text is one chapter, so
/// the input is also tried with a long plain tail that makes it worth dividing.
void fuzzChaptering(QByteArrayView data)
{
    const QString text = decodeText(data);
    checkChapterStarts(text);
    checkChapterStarts(text + QString(12000, u'字'));
}

} // namespace

LocalFormat textFormat()
{
    return {.type = LocalBookType::Txt,
            .extensions = {"txt"},
            .traits = BookTrait::Text | BookTrait::SplitFromOneText,
            .reader = ReaderControllerRegistry::factoryOf<QLPureTextReaderController>(),
            .fuzzEntries = {{"chaptering", fuzzChaptering}}};
}

} // namespace ql
