#include "LocalBooks/Text/LocalPureTextBook.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/BookText.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Text/ChapterFinder.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Platform/Core/Queues.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace ql {

namespace {

/// What a worker needs to read a book's text.
struct TextFile
{
    explicit TextFile(const Book &book)
        : bid(book.bid)
        , path(book.localBookType == LocalBookType::Qeb ? QString() : book.localFilePath())
    {}

    QString text() const
    {
        const std::optional<BookContentCache> cache = Book::bookContentCache();
        if (bid && cache && cache->bid == bid)
            return cache->content;

        const QString content = stringFromFileForQuillane(path);
        if (content.isEmpty())
            return {};
        Book::setBookContentCache(BookContentCache{.bid = bid, .content = content});
        return content;
    }

    std::optional<qint64> bid;
    QString path;
};

QList<ChapterPtr> makeChapters(const QList<ChapterStart> &starts, qint64 length,
                               std::optional<qint64> bid)
{
    QList<ChapterPtr> chapters;
    chapters.reserve(starts.size());
    for (qsizetype index = 0; index < starts.size(); ++index) {
        const qint64 end = index + 1 < starts.size() ? starts[index + 1].offset : length;
        const TextRange range = TextRange::between(starts[index].offset, end).clampedTo(length);

        auto chapter = std::make_shared<Chapter>();
        chapter->bid = bid;
        chapter->oid = index + 1;
        chapter->vn = starts[index].title;
        chapter->untrimStartCharacterIndex = range.location;
        chapter->untrimCharacterCount = range.length;
        chapter->startPercent = double(range.location) / length;
        chapter->lengthPercentInBook = double(range.length) / length;
        chapters.append(chapter);
    }
    return chapters;
}

/// A damaged table may hold offsets past the text or out of order, and each would give a chapter
/// that repeats the text of others. The most entries that stand in order keep their places; each
/// other one moves to where the next of those begins, so that its chapter is empty. The first
/// chapter begins with the text, since what lay before it would be on no page.
QList<qint64> orderedOffsets(QList<qint64> offsets, qint64 length)
{
    for (qint64 &offset : offsets)
        offset = std::clamp<qint64>(offset, 0, length);
    if (!offsets.isEmpty())
        offsets.first() = 0;

    // The longest run in order, by patience sorting: the last entry of the best run of each
    // length, and the entry before each in its run.
    QList<qsizetype> lastOfRun;
    std::vector<qsizetype> before(offsets.size(), -1);
    for (qsizetype index = 0; index < offsets.size(); ++index) {
        const auto run = std::ranges::upper_bound(lastOfRun, offsets[index], {},
                                                  [&](qsizetype entry) { return offsets[entry]; });
        if (run != lastOfRun.begin())
            before[index] = *(run - 1);
        if (run == lastOfRun.end())
            lastOfRun.append(index);
        else
            *run = index;
    }

    std::vector<bool> isKept(offsets.size(), false);
    for (qsizetype index = lastOfRun.isEmpty() ? -1 : lastOfRun.last(); index >= 0;
         index = before[index])
        isKept[index] = true;
    qint64 next = length;
    for (qsizetype index = offsets.size() - 1; index >= 0; --index) {
        if (isKept[index])
            next = offsets[index];
        else
            offsets[index] = next;
    }
    return offsets;
}

TextRange rangeOf(const Chapter &chapter)
{
    return {chapter.untrimStartCharacterIndex, chapter.untrimCharacterCount};
}

qsizetype shownLength(const Book &book, qsizetype chapterIndex)
{
    const auto &paginator = book.chapters.value(chapterIndex)->chapterContentManager;
    if (paginator && !paginator->contentStr().isEmpty())
        return paginator->contentStr().size();
    return book.contentOfChapterIndex(chapterIndex).size();
}

/// The places that a book keeps in its chapters, read on the main thread: where it is read, its
/// bookmarks, and both ends of each highlight. Their offsets in the text outlive a new chapter
/// list.
struct Places
{
    QList<TextRange> chapters;
    /// The reading place, then each bookmark's, then the start and end of each label.
    QList<ReadingPosition> positions;
    /// A reading place kept only as a percentage, as an offset in the whole text: the worker,
    /// which reads the text anyway, finds its character.
    std::optional<qint64> readingOffset;
    QList<BookMarkPtr> marks;
    QList<BookLabelPtr> labels;
};

Places placesOf(Book &book)
{
    Places places;
    // A position stored as a percent is read once there are chapters.
    if (book.chapters.isEmpty())
        return places;
    for (const ChapterPtr &chapter : book.chapters)
        places.chapters.append(rangeOf(*chapter));

    if (book.hasReadingSubIndex()) {
        const qsizetype character = book.readingSubIndex();
        places.positions.append({book.readingChapterIndex, character});
    } else {
        const ChapterShare place = chapterShareOfReadingPercent(book);
        const TextRange raw = rangeOf(*book.chapters.value(place.chapterIndex));
        places.readingOffset = raw.location + qint64(double(raw.length) * place.share);
        places.positions.append({place.chapterIndex, 0});
    }
    for (const BookMarkPtr &mark : book.bookMarks)
        places.positions.append({mark->chapterIndex, mark->subIndex});
    for (const BookLabelPtr &label : book.bookLabels) {
        places.positions.append({label->chapterIndex, label->range.location});
        places.positions.append({label->chapterIndex, label->range.end()});
    }
    places.marks = book.bookMarks;
    places.labels = book.bookLabels;
    return places;
}

/// None for a chapter that the old list lacks.
std::optional<qsizetype> offsetOf(QStringView text, const QList<TextRange> &chapters,
                                  ReadingPosition place)
{
    if (place.chapterIndex < 0 || place.chapterIndex >= chapters.size())
        return std::nullopt;
    const TextRange range = chapters[place.chapterIndex].clampedTo(text.size());
    return range.location
           + offsetOfTrimmedIndex(text.sliced(range.location, range.length), place.subIndex);
}

/// The chapter that holds the offset of the whole text, by the chapters' starts.
qsizetype chapterIndexAtOffset(const QList<ChapterPtr> &chapters, qint64 offset)
{
    const auto next =
        std::partition_point(chapters.begin() + 1, chapters.end(), [&](const ChapterPtr &chapter) {
            return chapter->untrimStartCharacterIndex <= offset;
        });
    return next - chapters.begin() - 1;
}

ReadingPosition positionAt(QStringView text, const QList<ChapterPtr> &chapters, qsizetype offset)
{
    const qsizetype index = chapterIndexAtOffset(chapters, offset);
    const TextRange range = rangeOf(*chapters[index]).clampedTo(text.size());
    const qsizetype inside = std::clamp<qsizetype>(offset - range.location, 0, range.length);
    return {index, trimmedIndexOfOffset(text.sliced(range.location, range.length), inside)};
}

using CarriedPositions = QList<std::optional<ReadingPosition>>;

/// Each place of the old chapters in the new ones, in the same order.
CarriedPositions carry(QStringView text, const QList<TextRange> &oldChapters,
                       const QList<ReadingPosition> &places, const QList<ChapterPtr> &chapters)
{
    CarriedPositions carried;
    for (const ReadingPosition &place : places) {
        const std::optional<qsizetype> offset = offsetOf(text, oldChapters, place);
        carried.append(offset ? std::optional(positionAt(text, chapters, *offset)) : std::nullopt);
    }
    return carried;
}

void movePlaces(Book &book, const Places &places, const CarriedPositions &carried)
{
    if (carried.isEmpty())
        return;
    auto next = carried.begin();
    if (const std::optional<ReadingPosition> &reading = *next++) {
        book.readingChapterIndex = reading->chapterIndex;
        book.setReadingSubIndex(reading->subIndex);
    }
    for (const BookMarkPtr &mark : places.marks) {
        if (const std::optional<ReadingPosition> &place = *next++) {
            mark->chapterIndex = place->chapterIndex;
            mark->subIndex = place->subIndex;
            mark->chapterName = book.chapters.value(place->chapterIndex)->vn;
        }
    }
    for (const BookLabelPtr &label : places.labels) {
        const std::optional<ReadingPosition> &start = *next++;
        const std::optional<ReadingPosition> &end = *next++;
        if (!start)
            continue;
        // The old chapter lies within one new chapter, unless a part's cut runs through it.
        const bool endsThere = end && end->chapterIndex == start->chapterIndex;
        label->chapterIndex = start->chapterIndex;
        label->range = {start->subIndex,
                        endsThere ? end->subIndex - start->subIndex : label->range.length};
    }
}

struct Chaptered
{
    QList<ChapterPtr> chapters;
    CarriedPositions carried;
};

} // namespace

bool needsChaptering(const Book &book)
{
    return book.chapters.isEmpty()
           || (book.localBookType == LocalBookType::Txt
               && book.versionOfChaptering != chapteringVersion);
}

void chaptering(const BookPtr &book)
{
    Places places = placesOf(*book);
    const auto find = [file = TextFile(*book), chapters = places.chapters,
                       positions = places.positions, readingOffset = places.readingOffset] {
        Chaptered result;
        const QString text = file.text();
        if (text.isEmpty())
            return result;
        result.chapters = makeChapters(findChapters(text), text.size(), file.bid);
        result.carried = carry(text, chapters, positions, result.chapters);
        if (readingOffset) {
            const qint64 offset = std::min<qint64>(*readingOffset, text.size());
            result.carried.first() = positionAt(text, result.chapters, offset);
        }
        return result;
    };
    const auto adopt = [book, places = std::move(places)](const Chaptered &result) {
        if (!result.chapters.isEmpty()) {
            book->chapters = result.chapters;
            book->versionOfChaptering = chapteringVersion;
            movePlaces(*book, places, result.carried);
        }
        NotificationCenter::post(
            kLocalTxtBookChapteringNotification,
            {{kLocalTxtBookChapteringNotificationBookKey, QVariant::fromValue(book)},
             {kLocalTxtBookChapteringNotificationResultKey, !result.chapters.isEmpty()}});
    };

    static WorkQueue queue("chaptering");
    queue.run(qApp, find, adopt);
}

void setChaptersFromTable(Book &book, const QStringList &titles, const QList<qint64> &offsets,
                          qint64 length)
{
    const QList<qint64> ordered =
        orderedOffsets(offsets.first(std::min(offsets.size(), titles.size())), length);
    QList<ChapterStart> starts;
    for (qsizetype index = 0; index < titles.size(); ++index)
        starts.append({titles[index], ordered.value(index, length)});
    book.chapters = makeChapters(starts, length, book.bid);
    book.versionOfChaptering = ConfigDefine::appVersionCode();

    // Another book's text stays: it may be open in the reader while this one is imported.
    if (const auto cache = Book::bookContentCache(); cache && cache->bid == book.bid)
        book.clearSpaceCache();
}

QString originalBookContent(const Book &book)
{
    return TextFile(book).text();
}

qint64 bookContentLength(const Book &book)
{
    const ChapterPtr last = book.chapters.value(book.chapters.size() - 1);
    return last ? rangeOf(*last).end() : originalBookContent(book).size();
}

ChapterTextSource chapterTextSource(const Book &book, qsizetype chapterIndex)
{
    const ChapterPtr chapter = book.chapters.value(chapterIndex);
    if (!chapter)
        return [] { return QString(); };

    const AppLanguage language = AppSetting::sharedAppSetting().appLanguage();
    return [file = TextFile(book), wanted = rangeOf(*chapter), language] {
        const QString text = file.text();
        if (text.isEmpty() || wanted.location > text.size())
            return QString();
        const TextRange range = wanted.clampedTo(text.size());
        const QStringView raw = QStringView(text).sliced(range.location, range.length);
        return STTransformer::inScript(trimmedStringForQuillane(raw), language);
    };
}

QString localBookContentOfChapterIndex(const Book &book, qsizetype chapterIndex)
{
    return chapterTextSource(book, chapterIndex)();
}

double percentInBookFromChapterIndexWithCharacterIndex(const Book &book, qsizetype chapterIndex,
                                                       qsizetype character)
{
    const ChapterPtr chapter = book.chapters.value(chapterIndex);
    if (!chapter)
        return chapterIndex < 0 ? 0 : 1;

    const TextRange raw = rangeOf(*chapter);
    const qsizetype shown = character > 0 ? shownLength(book, chapterIndex) : 0;
    const qint64 offset = shown > 0 ? std::min(character, shown) * raw.length / shown : 0;
    const qint64 length = bookContentLength(book);
    return length > 0 ? std::min(1.0, double(raw.location + offset) / length) : 0;
}

ChapterShare chapterShareOfPercentInBook(const Book &book, double percent)
{
    const QList<ChapterPtr> &chapters = book.chapters.items();
    if (chapters.isEmpty() || !(percent > 0))
        return {};

    const auto target = qint64(double(bookContentLength(book)) * std::min(percent, 1.0));
    const qsizetype index = chapterIndexAtOffset(chapters, target);
    const TextRange raw = rangeOf(*chapters[index]);
    if (raw.isEmpty() || target <= raw.location)
        return {index, 0};
    return {index, double(target - raw.location) / double(raw.length)};
}

ChapterShare chapterShareOfReadingPercent(const Book &book)
{
    ChapterShare place = chapterShareOfPercentInBook(book, book.readingPercent);
    // Chapters stored without their shares of the book come from rules that placed the
    // percentage elsewhere: the chapter's start is the nearest that can be told.
    const ChapterPtr chapter = book.chapters.value(place.chapterIndex);
    if (chapter && !chapter->lengthPercentInBook)
        place.share = 0;
    return place;
}

ReadingPosition newlyVersionSubIndexFromPercentInBookWithChapterIndex(const Book &book,
                                                                      double percent)
{
    const ChapterShare place = chapterShareOfPercentInBook(book, percent);
    if (!(place.share > 0))
        return {place.chapterIndex, 0};
    return {place.chapterIndex, place.characterIn(shownLength(book, place.chapterIndex))};
}

ReadingPosition compatVersionSubIndexFromPercentInBookWithChapterIndex(const Book &book,
                                                                       double percent)
{
    using enum LocalBookType;
    if (book.localBookType != Txt && book.localBookType != Qeb && book.localBookType != Umd)
        return {book.readingChapterIndex, -1};

    ReadingPosition position = newlyVersionSubIndexFromPercentInBookWithChapterIndex(book, percent);
    const ChapterPtr chapter = book.chapters.value(position.chapterIndex);
    if (chapter && !chapter->lengthPercentInBook)
        position.subIndex = -1;
    return position;
}

} // namespace ql
