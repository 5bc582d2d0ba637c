#include "Payment/ChapterPurchase.h"

#include "Foundation/Online/PaymentInfo.h"
#include "Foundation/Online/SubscribInfo.h"

#include <QVariantMap>

namespace ql {

namespace {

struct Subscription
{
    BookPtr book;
    QList<ChapterPtr> chapters;
};

void adoptKeys(Book &book, const QList<ChapterPtr> &records)
{
    QHash<qint64, ChapterPtr> byNumber;
    for (const ChapterPtr &record : records)
        byNumber.insert(record->oid.value_or(0), record);
    for (const ChapterPtr &chapter : book.chapters) {
        const ChapterPtr record = byNumber.value(chapter->oid.value_or(0));
        if (!record || record->vok.isEmpty())
            continue;
        chapter->vok = record->vok;
        chapter->lockChapter();
    }
}

} // namespace

} // namespace ql

Q_DECLARE_METATYPE(ql::Subscription)

namespace ql {

void postChapterSubscribeResult(const BookPtr &book, const QList<ChapterPtr> &chapters)
{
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
    if (quote.vs.isEmpty())
        return {{.fullPrice = quote.price, .isWholeBook = isWholeBook}};
    const auto priceOfFirst = [&quote](qsizetype count) {
        qint64 sum = 0;
        for (qsizetype i = 0; i < count && i < quote.vs.size(); ++i)
            sum += quote.vs[i].price;
        return sum;
    };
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

    QList<PurchaseOffer> offers{{.chapterCount = 1, .fullPrice = priceOfFirst(1)}};
    for (const BatchDiscount &discount : quote.bddr) {
        if (discount.rgc > 1 && discount.rgc < quote.vs.size())
            offers.append({discount.rgc, priceOfFirst(discount.rgc), discount.rate});
    }
    if (quote.vs.size() > 1)
        offers.append(all);
    return offers;
}

void adoptBoughtChapters(const BookPtr &book, const QList<ChapterPtr> &records)
{
    adoptKeys(*book, records);
    if (!book->isTempBook)
        book->save();
}

QList<ChapterPtr> adoptSubscription(const BookPtr &book, const SubscribInfo &subscription)
{
    if (const auto *records = std::get_if<QList<ChapterPtr>>(&subscription.userInfo)) {
        adoptBoughtChapters(book, *records);
        return *records;
    }
    return {};
}

} // namespace ql
