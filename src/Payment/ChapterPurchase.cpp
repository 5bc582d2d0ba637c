/*
 * Turns a price quote into purchase offers, writes the keys that an answer brings into the book's
 * chapters, and carries the outcome to listeners inside a notification. Keys are matched to
 * chapters by number, and the lock state is set together with the key. The book is saved last,
 * once its free period, keys and locks are all in place.
 */
#include "Payment/ChapterPurchase.h"

#include "Foundation/Online/PaymentInfo.h"
#include "Foundation/Online/SubscribInfo.h"

#include <QVariantMap>

namespace ql {

namespace {

// Travels inside a QVariant, which is why the metatype is declared below, at global scope between
// the two halves of the namespace.
struct Subscription
{
    BookPtr book;
    QList<ChapterPtr> chapters;
};

/// How chapters were obtained: with coins, or by a right that the membership or the book's free
/// period gives, which may end.
enum class Obtained { Bought, ByRight };

void recordWhyReadable(Chapter &chapter, const Book &book, Obtained how)
{
    // A purchase fixes the lock type outright, while a right leaves it to lockChapter(), which is
    // handed the book; the book's free period must therefore be up to date before this runs.
    if (how == Obtained::Bought)
        chapter.lockType = ChapterLockType::Bought;
    else
        chapter.lockChapter(book);
}

void adoptKeys(Book &book, const QList<ChapterPtr> &records, Obtained how)
{
    // Indexed once, so that a long book needs no search per chapter. Of two records with the same
    // number the later one counts.
    QHash<qint64, ChapterPtr> byNumber;
    for (const ChapterPtr &record : records)
        byNumber.insert(record->oid.value_or(0), record);
    for (qsizetype index = 0; index < book.chapters.size(); ++index) {
        const ChapterPtr record = byNumber.value(book.chapters.value(index)->oid.value_or(0));
        // A chapter without a record, or whose record has no key, keeps the key and lock it had.
        if (!record || record->vok.isEmpty())
            continue;
        Chapter &chapter = book.editChapter(index);
        chapter.vok = record->vok;
        recordWhyReadable(chapter, book, how);
    }
}

/// The book's own chapter that `chapter` is, found by its number as the keys are: what a caller
/// kept may have been replaced in the list since by a changed copy.
std::optional<qsizetype> indexOfChapter(const Book &book, const Chapter &chapter)
{
    const QList<ChapterPtr> &chapters = book.chapters.items();
    // The test of chapter.oid matters: two unset numbers compare equal, and without it a chapter
    // with no number would match the first listed one that has none.
    const auto found = std::ranges::find_if(chapters, [&chapter](const ChapterPtr &listed) {
        return listed.get() == &chapter || (chapter.oid && listed->oid == chapter.oid);
    });
    return found == chapters.end() ? std::nullopt : std::optional(found - chapters.begin());
}

/// What the answer says of the book's free period, which decides how long its keys hold.
void takeFreePeriod(Book &book, const SubscribInfo &subscription)
{
    if (!subscription.ifl)
        return;
    book.ifl = *subscription.ifl;
    // An answer that gives ifl but no ifld leaves the earlier ifld standing.
    if (!subscription.ifld.isEmpty())
        book.ifld = subscription.ifld;
}

void saveUnlessTemporary(Book &book)
{
    if (!book.isTempBook)
        book.save();
}

} // namespace

} // namespace ql

Q_DECLARE_METATYPE(ql::Subscription)

namespace ql {

void postChapterSubscribeResult(const BookPtr &book, const QList<ChapterPtr> &chapters)
{
    // The notification then has no object, so subscribedChapters() reads an empty list from it and
    // subscribedBook() a null book.
    if (chapters.isEmpty()) {
        NotificationCenter::post(kChapterSubscribeResultNotification);
        return;
    }
    const QVariantMap object{{kChapterSubscribeResultNotificationUserInfoKeyForChapters,
                              QVariant::fromValue(Subscription{book, chapters})}};
    NotificationCenter::post(kChapterSubscribeResultNotification, {}, object);
}

QList<ChapterPtr> subscribedChapters(const Notification &result)
{
    return result.object.toMap()
        .value(kChapterSubscribeResultNotificationUserInfoKeyForChapters)
        .value<Subscription>()
        .chapters;
}

BookPtr subscribedBook(const Notification &result)
{
    return result.object.toMap()
        .value(kChapterSubscribeResultNotificationUserInfoKeyForChapters)
        .value<Subscription>()
        .book;
}

QList<PurchaseOffer> offersOf(const PaymentInfo &quote, QuoteScope scope)
{
    const bool isWholeBook = scope == QuoteScope::WholeBook;
    // Without a chapter list there is nothing to count: the one offer has chapterCount 0 and the
    // quote's own price.
    if (quote.vs.isEmpty())
        return {{.fullPrice = quote.price, .isWholeBook = isWholeBook}};
    const auto priceOfFirst = [&quote](qsizetype count) {
        qint64 sum = 0;
        for (qsizetype i = 0; i < count && i < quote.vs.size(); ++i)
            sum += quote.vs[i].price;
        return sum;
    };
    // The lowest rate whose threshold the quote reaches. With 12 chapters and discounts of 90 from
    // 10 and 80 from 20, only the first applies and 90 percent is due.
    qint64 rate = 100;
    for (const BatchDiscount &discount : quote.bddr) {
        if (discount.rgc <= quote.vs.size())
            rate = std::min(rate, discount.rate);
    }
    const PurchaseOffer all{.chapterCount = quote.vs.size(),
                            .fullPrice = priceOfFirst(quote.vs.size()),
                            .percentDue = rate,
                            .isWholeBook = isWholeBook};
    if (isWholeBook)
        return {all};

    // Thirty chapters at 10 coins, with 90 percent due from 10 and 80 from 20, give 1 for 10, 10
    // for 90, 20 for 160 and all 30 for 240.
    QList<PurchaseOffer> offers{{.chapterCount = 1, .fullPrice = priceOfFirst(1)}};
    for (const BatchDiscount &discount : quote.bddr) {
        // Both bounds are strict because the single chapter is already listed and the full count
        // is appended after the loop.
        if (discount.rgc > 1 && discount.rgc < quote.vs.size())
            offers.append({discount.rgc, priceOfFirst(discount.rgc), discount.rate});
    }
    if (quote.vs.size() > 1)
        offers.append(all);
    return offers;
}

// Measured by chapter numbers, not by list positions: for priced chapters 5, 6 and 9, an offer of
// two gives 2 and an offer of three gives 9 - 5 + 1 = 5.
qsizetype runLengthOf(const PaymentInfo &quote, const PurchaseOffer &offer)
{
    const qsizetype count = offer.chapterCount == 0 ? quote.vs.size() : offer.chapterCount;
    if (quote.vs.isEmpty() || count < 1)
        return 1;
    const qint64 first = quote.vs.first().oid;
    const qint64 last = quote.vs[std::min(count, quote.vs.size()) - 1].oid;
    return std::max<qint64>(last - first + 1, 1);
}

void adoptBoughtChapters(const BookPtr &book, const QList<ChapterPtr> &records)
{
    adoptKeys(*book, records, Obtained::Bought);
    saveUnlessTemporary(*book);
}

QList<ChapterPtr> adoptSubscription(const BookPtr &book, const SubscribInfo &subscription,
                                    const ChapterPtr &asked)
{
    // Has to come before any key is adopted, since the locks set with the keys are worked out from
    // the book.
    takeFreePeriod(*book, subscription);
    QList<ChapterPtr> records;
    if (const auto *run = std::get_if<QList<ChapterPtr>>(&subscription.userInfo)) {
        records = *run;
        // A lone key does not say which chapter it opens, so without `asked` it is not stored. The
        // returned list stays empty in this case.
        adoptKeys(*book, records, Obtained::ByRight);
    } else if (const auto *key = std::get_if<QString>(&subscription.userInfo); key && asked) {
        if (const std::optional<qsizetype> index = indexOfChapter(*book, *asked)) {
            Chapter &chapter = book->editChapter(*index);
            chapter.vok = *key;
            recordWhyReadable(chapter, *book, Obtained::ByRight);
        }
    }
    saveUnlessTemporary(*book);
    return records;
}

} // namespace ql
