/*
 * Fills the shelf with recommended books from the server and replaces those of an earlier answer.
 * requestRecommendsBooksWithBlock() first decides whether this user gets any, then asks for the
 * list that listCodeForUser() picks. storeRecommendations() writes the answer before the callback
 * runs.
 */
#include "Bookshelf/Model/BookShelfDataSource.h"

#include "Account/Manager/AccountManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Network/NetworkService.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "Platform/Core/Clock.h"

// The books that a new user finds on an empty shelf.

namespace ql {

namespace {

QString listCodeForUser(const User *user)
{
    return user && user->sex == "0" ? "xrtjnvp" : "xrtjnp";
}

void storeRecommendations(const QList<BookPtr> &books)
{
    QLUserCacheManager::setRecommendBooksLastUpdateDate(Clock::now());
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (book->isRecommendBook)
            QLUserCacheManager::removeBookWithBookId(book->bookId());
    }
    // With the old recommendations gone, an id that is still stored belongs to a book with a
    // record of its own, which stays as it is.
    for (const BookPtr &book : books) {
        if (!QLUserCacheManager::isBookExistWithBookId(book->bookId())) {
            book->isRecommendBook = true;
            book->addToShelfDate = Clock::now();
            // A partner book is read from whichever operator serves it.
            book->bookSource = defaultBookSource(*book);
            QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        }
    }
}

} // namespace

void BookShelfDataSource::requestRecommendsBooksWithBlock(std::function<void()> callback)
{
    const UserPtr user = UserManager2::cachedUser();
    // Handles the first call, when nothing is stored yet. A user who is missing or wasn't new at
    // sign-in is marked as done with recommendations, which the next test reads.
    if (QLUserCacheManager::cachedIsNewUserActivity().isNull()) {
        QLUserCacheManager::cachedIsNewUserActivity("NO");
        if (!user || !UserManager2::wasNewUserAtSignIn())
            QLUserCacheManager::setRecommendBooksTapped();
    }
    if (QLUserCacheManager::isRecommendBooksTapped()
        || !QLUserCacheManager::isNeedExchangeRecommendBooks())
        return;
    NetworkService::getRecommendBooksWithRequestCompletionBlcok(
        listCodeForUser(user.get()),
        [callback = std::move(callback)](const NetworkError &error,
                                         const ListResult<Book> &result) {
            // An empty answer is treated like a failure, so the earlier recommendations stay and
            // the callback isn't run.
            if (error || !result.isSucceed || result.resultModel.isEmpty())
                return;
            storeRecommendations(result.resultModel);
            if (callback)
                callback();
        });
}

} // namespace ql
