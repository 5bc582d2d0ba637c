/*
 * Marks a store page's offers in two steps: a first script collects the ids of the offered books,
 * the shelf is asked about each, and a second script finishes the offers whose books are shelved.
 * The second script removes the very attribute that the first one looks for, so a later run passes
 * over offers already done.
 */
#include "WebStore/Pages/ShelfOffers.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Web/WebView.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ql {

namespace {

constexpr char offeredBooks[] = R"(
    Array.from(document.querySelectorAll('[data-shelf-book]'), offer => offer.dataset.shelfBook)
)";

/// Given the JSON list of the shelved books' ids.
constexpr char markOffers[] = R"((shelved => {
    for (const offer of document.querySelectorAll('[data-shelf-book]')) {
        if (!shelved.includes(offer.dataset.shelfBook))
            continue;
        offer.removeAttribute('href');
        offer.removeAttribute('data-shelf-book');
        offer.classList.add('done');
        if (offer.dataset.shelvedText)
            offer.textContent = offer.dataset.shelvedText;
    }
})(%1))";

} // namespace

BookPtr collectedCopyOf(const QString &bookId)
{
    BookPtr shelved = QLUserCacheManager::cachedBookWithBookId(bookId);
    return shelved && !shelved->isRecommendBook ? shelved : nullptr;
}

void markShelvedBooks(WebView &view)
{
    // The view drops the answer once it has gone.
    view.evaluate(offeredBooks, [&view](const QVariant &offered) {
        QJsonArray shelved;
        for (const QVariant &bookId : offered.toList()) {
            if (collectedCopyOf(bookId.toString()))
                shelved.append(bookId.toString());
        }
        if (shelved.isEmpty())
            return;
        // The compact JSON is itself a JavaScript array literal, so ids 12 and 34 reach the script
        // as ["12","34"], with any quotes in them escaped.
        const QByteArray list = QJsonDocument(shelved).toJson(QJsonDocument::Compact);
        view.evaluate(QString(markOffers).arg(QString::fromUtf8(list)));
    });
}

} // namespace ql
