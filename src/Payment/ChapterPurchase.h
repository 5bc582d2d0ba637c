#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Core/NotificationCenter.h"

namespace ql {

class PaymentInfo;
class SubscribInfo;

/// The confirm-payment screen has left. The object is a map with the chapters that were obtained,
/// or nothing after a cancel.
inline constexpr NotificationName
    kChapterSubscribeResultNotification("kChapterSubscribeResultNotification");
inline constexpr QLatin1String kChapterSubscribeResultNotificationUserInfoKeyForChapters(
    "kChapterSubscribeResultNotificationUserInfoKeyForChapters");

/// No chapters stand for a cancel.
void postChapterSubscribeResult(const BookPtr &book, const QList<ChapterPtr> &chapters);
QList<ChapterPtr> subscribedChapters(const Notification &result);
BookPtr subscribedBook(const Notification &result);

/// What a quote is for: chapters from the one asked about on, or a book that is sold whole.
enum class QuoteScope { Chapters, WholeBook };

/// One of the ways to spend coins on a quote: its first so many chapters.
struct PurchaseOffer
{
    qsizetype chapterCount = 0;
    qint64 fullPrice = 0;
    qint64 percentDue = 100;
    /// Buys the book itself rather than a run of its chapters.
    bool isWholeBook = false;

    qint64 price() const { return fullPrice * percentDue / 100; }
};

/// For chapters: one chapter, each count from which a discount begins, and all of the quote,
/// smallest first. For a whole book: the one offer of all of it.
QList<PurchaseOffer> offersOf(const PaymentInfo &quote, QuoteScope scope);

/// How many chapters, from the quote's first on, a purchase of the offer asks for: through the
/// last chapter that the offer pays for, over any between that need no payment, so that it pays
/// for exactly the offer's chapters.
qsizetype runLengthOf(const PaymentInfo &quote, const PurchaseOffer &offer);

/// Gives the book's chapters the keys of the records that coins have just paid for, which stay
/// readable for good.
void adoptBoughtChapters(const BookPtr &book, const QList<ChapterPtr> &records);

/// The same for chapters that needed no payment, whose keys hold as long as the right that gave
/// them: the answer's records, or its one key, which is `asked`'s. The answer's word on the book's
/// free period is taken first. Returns the records.
QList<ChapterPtr> adoptSubscription(const BookPtr &book, const SubscribInfo &subscription,
                                    const ChapterPtr &asked = {});

} // namespace ql
