/*
 * Finds a text in a book's chapters and returns the hits a page at a time. nextPageSearchList goes
 * on inside the chapter where the last page ended, or has nextChapterWithHit read batches of
 * chapters on worker threads until one holds a hit. Both rely on firstHit, and makeHit turns a
 * place into a list item with its surroundings. The chapter and character indexes hold the
 * position; the workers only read, and the calling thread moves it.
 */
#include "Reader/Search/BookSearchOperator.h"

#include "Foundation/Text/STTransformer.h"
#include "Reader/Contents/BookCategoryCell.h"

#include <QThread>

#include <algorithm>
#include <future>
#include <vector>

namespace ql {

namespace {

constexpr qsizetype contextLength = 20;
constexpr QLatin1String ellipsis("...");

// Gives what follows the first line end in the last 20 units before the hit or, without a line
// end, dots in place of the first unit. A full context then keeps 19 units behind the dots.
QString leadingContext(QStringView before)
{
    QStringView context = before.right(contextLength);
    if (context.isEmpty())
        return {};
    if (const qsizetype lineEnd = context.indexOf('\n'); lineEnd >= 0)
        return context.sliced(lineEnd + 1).toString();
    // Dropping only the high half of a surrogate pair would leave a lone low half, so both go and
    // 18 units stay.
    const bool splitsPair = context.size() > 1 && context[1].isLowSurrogate();
    return ellipsis + context.sliced(splitsPair ? 2 : 1).toString();
}

QString trailingContext(QStringView after)
{
    QStringView context = after.left(contextLength);
    if (context.isEmpty())
        return {};
    if (const qsizetype lineEnd = context.indexOf('\n'); lineEnd >= 0)
        return context.first(lineEnd).toString();
    // The cut is at the far end here, so a low half there takes its high half with it.
    const bool splitsPair = context.size() > 1 && context.back().isLowSurrogate();
    return context.chopped(splitsPair ? 2 : 1).toString() + ellipsis;
}

/// Chapters are looked through on threads of their own, as many as the machine runs at once, and
/// never more than a handful so that other work goes on. They yield to the main thread, which
/// draws the hits meanwhile.
WorkQueue &searchQueue()
{
    constexpr int mostThreads = 8;
    static WorkQueue queue("book search", std::clamp(QThread::idealThreadCount(), 1, mostThreads),
                           WorkQueue::Priority::BelowMainThread);
    return queue;
}

} // namespace

BookSearchOperator::BookSearchOperator(const Book &book, QString searchContent)
    : m_book(book.textSnapshot())
    , m_chapterCount(book.chapters.size())
    , m_searchContent(std::move(searchContent))
{
    // An accented letter may stand in the book as one character or as a letter and a mark. Where
    // the forms are the same, one spelling stays and a chapter is searched once.
    const QString shown = localized(m_searchContent);
    m_spellings = {shown, shown.normalized(QString::NormalizationForm_C),
                   shown.normalized(QString::NormalizationForm_D)};
    m_spellings.removeDuplicates();
}

QList<BookSearchCellItem> BookSearchOperator::nextPageSearchList(const CancelToken &cancel)
{
    QList<BookSearchCellItem> page;
    while (!isAtEnd() && !cancel.isCancelled()) {
        // The chapter where the last page ended goes on from there; the ones after it are read
        // and looked through side by side, and only those with a hit come back.
        const QString text = m_searchStartCharacterIndex > 0
                                 ? m_book->pureTextContentOfChapterIndex(m_searchStartChapterIndex)
                                 : nextChapterWithHit(cancel);
        for (TextRange found = findNext(text); !found.isEmpty(); found = findNext(text)) {
            page.append(makeHit(text, found));
            // Going on one unit past the hit's start, not past its end, lets hits overlap: "aa" is
            // found in "aaa" at 0 and 1. It also leaves the index above 0, which marks the chapter
            // as begun.
            m_searchStartCharacterIndex = found.location + 1;
            if (page.size() >= pageSize) {
                m_chaptersAtOnce = 1;
                // The chapter isn't passed yet, so after a page that ends on the book's last hit
                // isAtEnd() is still false and the next page comes back empty.
                return page;
            }
        }
        ++m_searchStartChapterIndex;
        m_searchStartCharacterIndex = 0;
    }
    return page;
}

QString BookSearchOperator::nextChapterWithHit(const CancelToken &cancel)
{
    struct Chapter
    {
        QString text;
        bool hasHit = false;
    };
    while (!isAtEnd() && !cancel.isCancelled()) {
        const qsizetype first = m_searchStartChapterIndex;
        // Batches double from 1 to 2, 4 and so on up to 32, cut to the chapters left.
        const qsizetype count = std::min(m_chaptersAtOnce, m_chapterCount - first);
        std::vector<std::future<Chapter>> reads;
        for (qsizetype index = first; index < first + count; ++index) {
            // A packaged_task can only be moved, so the shared pointer lets the queued lambda be
            // copied and keeps the task until it has run.
            auto read = std::make_shared<std::packaged_task<Chapter()>>([this, index, cancel] {
                // A chapter skipped here counts as one without a hit, so after a cancel the
                // position is of no use and the caller has to drop this operator.
                if (cancel.isCancelled())
                    return Chapter();
                QString text = m_book->pureTextContentOfChapterIndex(index);
                const bool hasHit = !firstHit(text, 0).isEmpty();
                return Chapter{hasHit ? std::move(text) : QString(), hasHit};
            });
            reads.push_back(read->get_future());
            searchQueue().run([read] { (*read)(); });
        }
        // Every read has to end before this returns, since each reads the snapshot.
        std::optional<QString> found;
        for (std::future<Chapter> &read : reads) {
            Chapter chapter = read.get();
            // Chapters behind the first hit are waited for but not counted: with 4 read from 10 on
            // and hits in 12 and 13, the index stops at 12.
            if (found)
                continue;
            if (chapter.hasHit)
                found = std::move(chapter.text);
            else
                ++m_searchStartChapterIndex;
        }
        if (found)
            return *found;
        m_chaptersAtOnce = std::min(2 * m_chaptersAtOnce, mostChaptersAtOnce);
    }
    return {};
}

TextRange BookSearchOperator::findNext(const QString &text) const
{
    return firstHit(text, m_searchStartCharacterIndex);
}

TextRange BookSearchOperator::firstHit(const QString &text, qsizetype from) const
{
    TextRange first;
    for (const QString &spelling : m_spellings) {
        const qsizetype location = text.indexOf(spelling, from);
        // The earliest place among the spellings wins, with the length of the spelling found
        // there, since composed and decomposed forms can differ in size.
        if (location >= 0 && (first.isEmpty() || location < first.location))
            first = {location, spelling.size()};
    }
    return first;
}

BookSearchCellItem BookSearchOperator::makeHit(const QString &text, TextRange found) const
{
    // A paragraph's text opens with a tab, which would show as a gap in the list.
    const QString leading = leadingContext(QStringView(text).first(found.location)).remove('\t');
    const QString trailing = trailingContext(QStringView(text).sliced(found.end())).remove('\t');
    const QString &title = m_book->chapters.value(m_searchStartChapterIndex)->vn;
    // The content repeats the text as typed. Its range is measured after tabs are gone from the
    // leading part: dots and 19 units put it at 22.
    return {.chapterIndex = m_searchStartChapterIndex,
            .characterInChapter = found.location,
            .chapterTitle =
                title.isEmpty() ? nameOfUntitledChapter(m_searchStartChapterIndex) : title,
            .content = localized(leading + m_searchContent + trailing),
            .fitRange = {leading.size(), m_searchContent.size()}};
}

} // namespace ql
