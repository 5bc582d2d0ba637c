#include "Reader/Search/BookSearchOperator.h"

#include "Foundation/Text/STTransformer.h"

namespace ql {

namespace {

constexpr qsizetype contextLength = 20;
constexpr QLatin1String ellipsis("...");

QString leadingContext(QStringView before)
{
    QStringView context = before.right(contextLength);
    if (context.isEmpty())
        return {};
    if (const qsizetype lineEnd = context.indexOf('\n'); lineEnd >= 0)
        return context.sliced(lineEnd + 1).toString();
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
    const bool splitsPair = context.size() > 1 && context.back().isLowSurrogate();
    return context.chopped(splitsPair ? 2 : 1).toString() + ellipsis;
}

} // namespace

BookSearchOperator::BookSearchOperator(const Book &book, QString searchContent)
    : m_book(book.snapshot())
    , m_chapterCount(book.chapters.size())
    , m_searchContent(std::move(searchContent))
{
    const QString shown = localized(m_searchContent);
    m_spellings = {shown, shown.normalized(QString::NormalizationForm_C),
                   shown.normalized(QString::NormalizationForm_D)};
    m_spellings.removeDuplicates();
}

QList<BookSearchCellItem> BookSearchOperator::nextPageSearchList(const CancelToken &cancel)
{
    QList<BookSearchCellItem> page;
    while (!isAtEnd() && !cancel.isCancelled()) {
        const QString text = m_book->pureTextContentOfChapterIndex(m_searchStartChapterIndex);
        for (TextRange found = findNext(text); !found.isEmpty(); found = findNext(text)) {
            page.append(makeHit(text, found));
            m_searchStartCharacterIndex = found.location + 1;
            if (page.size() >= pageSize)
                return page;
        }
        ++m_searchStartChapterIndex;
        m_searchStartCharacterIndex = 0;
    }
    return page;
}

TextRange BookSearchOperator::findNext(const QString &text) const
{
    TextRange first;
    for (const QString &spelling : m_spellings) {
        const qsizetype location = text.indexOf(spelling, m_searchStartCharacterIndex);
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
    return {.chapterIndex = m_searchStartChapterIndex,
            .characterInChapter = found.location,
            .chapterTitle = m_book->chapters.value(m_searchStartChapterIndex)->vn,
            .content = localized(leading + m_searchContent + trailing),
            .fitRange = {leading.size(), m_searchContent.size()}};
}

} // namespace ql
