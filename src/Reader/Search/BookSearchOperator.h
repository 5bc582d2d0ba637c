#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/TextRange.h"

namespace ql {

/// One place where the text was found.
struct BookSearchCellItem
{
    qsizetype chapterIndex = 0;
    qsizetype characterInChapter = 0;
    /// The chapter's name, or its number where the book gives it none.
    QString chapterTitle;
    /// The text with a little of what stands around it, in the chosen script.
    QString content;
    /// Where the text lies in `content`.
    TextRange fitRange;
};

/// Walks through one book for one text, a page of hits at a time. It is a value that holds its own
/// snapshot of the book, so a worker can take a copy and hand it back advanced.
class BookSearchOperator
{
public:
    static constexpr qsizetype pageSize = 20;

    /// Chapters read in the chosen script, so the text is looked for as the pages show it,
    /// whichever script it was typed in.
    BookSearchOperator(const Book &book, QString searchContent);

    /// Reads as many chapters as it takes to fill the page. Overlapping hits all count.
    QList<BookSearchCellItem> nextPageSearchList(const CancelToken &cancel = {});

    bool isAtEnd() const { return m_searchStartChapterIndex >= m_chapterCount; }

private:
    /// The most chapters read side by side, which a search without hits soon reaches.
    static constexpr qsizetype mostChaptersAtOnce = 32;

    /// The text of the first chapter from the current one on that has a hit, where the search
    /// then stands; an empty text at the book's end.
    QString nextChapterWithHit(const CancelToken &cancel);
    TextRange findNext(const QString &text) const;
    TextRange firstHit(const QString &text, qsizetype from) const;
    BookSearchCellItem makeHit(const QString &text, TextRange found) const;

    BookPtr m_book;
    qsizetype m_chapterCount;
    QString m_searchContent;
    /// The ways of writing the text in the chosen script, with accents composed and apart.
    QStringList m_spellings;
    qsizetype m_searchStartChapterIndex = 0;
    qsizetype m_searchStartCharacterIndex = 0;
    /// Grows while chapters pass without a hit, and starts again at one with each new page.
    qsizetype m_chaptersAtOnce = 1;
};

} // namespace ql
