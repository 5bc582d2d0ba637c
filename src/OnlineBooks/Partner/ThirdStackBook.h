#pragma once

#include "Foundation/Books/Book.h"

#include <QStringList>

// Books whose text comes from the reading services of the two mobile operators.
namespace ql {

/// The source that suits the book's ids and the carrier, which is the setting "carrierName".
BookSourceType defaultBookSource(const Book &book);

/// The partners that have the book, and their names in the same order.
QList<BookSourceType> supportedBookSourceType(const Book &book);
QStringList localizedSupportedBookSourceName(const Book &book);

/// The partner sells the book as a whole.
bool isWholePayedThirdStackBook(const Book &book);
/// A paid chapter is on the device, which for a book that is sold whole means that it is bought.
bool isPayedForWholePayThirdStackBook(const Book &book);

/// Takes the book information that the book's partner answered. Does not save the book.
void updateBookInfo(Book &book, const QJsonObject &information);

/// The chapters of the answer to a request for the book's nextChapterPageNumber().
QList<ChapterPtr> woBookGenerateChaptersFromNetworkResult(const Book &book,
                                                          const QJsonObject &answer);
QList<ChapterPtr> heBookGenerateChaptersFromNetworkResult(const Book &book,
                                                          const QJsonObject &answer);

/// What the mapping of one page of a partner's chapter list needs of the book, so that a worker
/// can map it without the book.
struct PartnerChapterPage
{
    std::optional<qint64> bid;
    QString ext;
    qsizetype beginChapterToPay = 0;
    /// The number of the chapter before the page's first.
    qsizetype base = 0;

    static PartnerChapterPage of(const Book &book);
};

QList<ChapterPtr> woBookGenerateChaptersFromNetworkResult(const PartnerChapterPage &page,
                                                          const QJsonObject &answer);
QList<ChapterPtr> heBookGenerateChaptersFromNetworkResult(const PartnerChapterPage &page,
                                                          const QJsonObject &answer);

} // namespace ql
