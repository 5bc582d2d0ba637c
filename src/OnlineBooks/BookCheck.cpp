/*
 * Decides what must happen before a book opens and carries out the purchase of a whole book. A
 * check first makes sure that a long chapter list is unpacked, then settles a partner book's
 * source or weighs downloads, network and price for the others, and answers through a completion.
 * Buying asks the server for the payment state, queues a book that is paid for and otherwise
 * pushes the payment screen, after which the server is asked again. Answers can arrive after the
 * screen is gone, so screens are held across waits by weak pointers.
 */
#include "OnlineBooks/BookCheck.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Network/NetworkService.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Payment/ChapterPurchase.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QSet>

namespace ql {

namespace {

/// A list of this many chapters takes the main thread several milliseconds to unpack: it is
/// unpacked on a worker before the book opens (17,000 chapters took 100 to 180 ms).
constexpr qsizetype chaptersUnpackedAhead = 2000;

// Falls back to the root stack when the screen is null or stands on no stack. The result can still
// be null, which the caller has to check.
NavigationController *stackOf(const Screen *screen)
{
    if (screen && screen->navigationController())
        return screen->navigationController();
    return QLGetAppDelegate().rootNav();
}

void queueObtainedBook(const BookPtr &book)
{
    // Shelving comes before the download, because downloadWholeReadBook looks the book up by its
    // id in the user's cache and works on the copy it finds there.
    if (book->isTempBook)
        addOnlineBookToBookShelf(book);
    ViewUtils::showToast("已加入下载队列");
    BookDownloadManager::instance().downloadWholeReadBook(book);
}

/// Whether any chapter of the book lies in its folder.
bool hasStoredChapters(const Book &book)
{
    // The iterator stops at the first file, so a book with thousands of chapters costs no more
    // than one with a single chapter.
    return QDirIterator(Book::bookDirectoryPathOfBookid(book.bookId()), QDir::Files,
                        QDirIterator::Subdirectories)
        .hasNext();
}

/// A partner book's ids and state may have changed since it was shelved: they are fetched again
/// before its source is settled. Without a network a book that has been read opens as it stands,
/// from the chapters it keeps, as an online book does.
void refreshPartnerBook(const BookPtr &book, const Screen *screen, BookCheckCompletion completion)
{
    const QPointer<const Screen> page(screen);
    // A null `page` can mean that no screen was given or that it has been destroyed. This flag
    // tells the two apart: without a screen the answer is still delivered.
    const bool hasScreen = screen != nullptr;
    NetworkService::getBookInfoWithRequestCompletionBlcok(
        {{"bid", book->bookId()}},
        [book, page, hasScreen, completion](const NetworkError &error,
                                            const RecordResult<Book> &result) {
            if (hasScreen && !page)
                return;
            // This test must come before the general one below, which would turn a lost connection
            // into a failure even for a book with chapters on disk.
            if (error.domain == kUrlLoadingErrorDomain && hasStoredChapters(*book)) {
                vaildThirdBookInContainerVCCompletionBlock(book, page, completion);
                return;
            }
            if (error || !result.isSucceed || !result.resultModel) {
                completion(BookCheckResult::Failed, "获取书籍信息失败");
                return;
            }
            // The book is changed in place before its source is settled, since the next step reads
            // `bookSource` from this same object.
            updateWithServerBook(*book, *result.resultModel);
            if (!book->isTempBook)
                book->save();
            vaildThirdBookInContainerVCCompletionBlock(book, page, completion);
        });
}

void checkUnpackedBook(const BookPtr &book, const Screen *screen, BookCheckCompletion completion)
{
    if (book->cprs() == CopyrightState::Partner) {
        refreshPartnerBook(book, screen, std::move(completion));
        return;
    }
    // A book that is not whole-read opens at once, and so does one with its available chapters on
    // disk. For the rest the order counts: the network is tested before the price. With a network,
    // `isc` "0" gives Download; `isc` "1" with a first chapter neither free nor paid for gives
    // Buy. An `isc` that is no number counts as 0.
    if (book->iswr != 1 || isAllAvaliableChaperDownloaded(*book)) {
        completion(BookCheckResult::Open, {});
        return;
    }
    const ChapterPtr first = book->chapters.value(0);
    if (Reachability::status() == NetworkStatus::NotReachable)
        completion(BookCheckResult::Download, "请连接网络");
    else if (book->isc.toInt() == 0 || (first && first->isFreeOrPayedChapter()))
        completion(BookCheckResult::Download, "下载中");
    else
        completion(BookCheckResult::Buy, {});
}

} // namespace

void unpackChaptersThen(const BookPtr &book, const Screen *screen, std::function<void()> then)
{
    const auto unpacking =
        book->chapters.size() >= chaptersUnpackedAhead ? book->chapters.unpacking() : nullptr;
    // Either the list is short or there is nothing left to unpack. `then` runs before this
    // function returns, so callers must be ready for an immediate answer.
    if (!unpacking) {
        then();
        return;
    }
    // A second tap while the list is unpacked would open the book twice.
    static QSet<const Book *> beingUnpacked;
    if (beingUnpacked.contains(book.get()))
        return;
    // The set holds bare pointers. The completion below keeps a reference to the book, so the
    // address cannot pass to another book while it is in the set.
    beingUnpacked.insert(book.get());
    const QPointer<const Screen> page(screen);
    const bool hasScreen = screen != nullptr;
    WorkQueue::background().run(
        qApp, [unpacking] { unpacking->run(); },
        [book, unpacking, page, hasScreen, then = std::move(then)] {
            // The mark is cleared before `then` runs, so that `then` may start another check of
            // the same book. The unpacked list is adopted even if the screen has gone, which saves
            // the work for the next time.
            beingUnpacked.remove(book.get());
            book->chapters.adopt(*unpacking);
            if (!hasScreen || page)
                then();
        });
}

void vaildBookInContainerVCWithBlock(const BookPtr &book, const Screen *screen,
                                     BookCheckCompletion completion)
{
    if (!book || !completion)
        return;
    // The check may go on long after this call, when the bare `screen` could dangle. The weak
    // pointer turns null instead.
    const QPointer<const Screen> page(screen);
    unpackChaptersThen(book, screen, [book, page, completion = std::move(completion)] {
        checkUnpackedBook(book, page, completion);
    });
}

void vaildThirdBookInContainerVCCompletionBlock(const BookPtr &book, const Screen *screen,
                                                BookCheckCompletion completion)
{
    // Missing and already chosen sources are answered at once; just Unchosen leads to the sheet.
    if (book->bookSource == BookSourceType::Missing) {
        completion(BookCheckResult::NoSource, "错误书籍");
        return;
    }
    if (book->bookSource != BookSourceType::Unchosen) {
        completion(BookCheckResult::Open, {});
        return;
    }
    // The index from the sheet is looked up in this list, so its order has to match that of the
    // titles. An index outside it leaves the book unchanged and gives no answer.
    const QList<BookSourceType> sources = supportedBookSourceType(*book);
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        localizedSupportedBookSourceName(*book), screen, [book, sources, completion](int index) {
            if (index < 0 || index >= sources.size())
                return;
            // The choice is set on the object in memory; nothing is saved here.
            book->bookSource = sources[index];
            completion(BookCheckResult::Open, {});
        });
}

void checkWholeReadBook(
    const BookPtr &book,
    std::function<void(const NetworkError &error, const PaymentInfoPtr &info)> completion)
{
    // A book with no chapters sends an empty `svid`, and a first chapter without a `vid` sends
    // "0".
    const ChapterPtr first = book->chapters.value(0);
    const WholeReadBookRequest request{.bid = book->bookId(),
                                       .svid = first ? QString::number(first->vid.value_or(0))
                                                     : QString(),
                                       .soid = "1"};
    NetworkService::validateWholeReadBookDownloadWithRequestCompletionBlock(
        request, [completion](const NetworkError &error, const RecordResult<PaymentInfo> &result) {
            // Three cases are told apart: a failed request, a refusal or missing record, and
            // success. Callers read `info` after testing just the error, so success must never
            // come with a null record.
            if (error)
                completion(error, nullptr);
            else if (!result.isSucceed || !result.resultModel)
                completion(
                    PXNetworkError::errorFromNetworkResultDefaultErrorTip(result, "查询失败"),
                    nullptr);
            else
                completion({}, result.resultModel);
        });
}

void buyWholeReadBook(const BookPtr &book, Screen *screen)
{
    ViewUtils::showProgressView();
    const QPointer<Screen> page(screen);
    checkWholeReadBook(book, [book, page](const NetworkError &error, const PaymentInfoPtr &info) {
        // Hidden before any branch, so that no outcome leaves the progress view standing.
        ViewUtils::hideProgressView();
        if (error) {
            ViewUtils::showErrorTip(error);
            return;
        }
        if (info->hasPayed) {
            queueObtainedBook(book);
            return;
        }
        // A page that went meanwhile is not touched: the screen goes on the stack in front.
        NavigationController *stack = stackOf(page);
        if (!stack)
            return;
        auto payment = std::make_unique<ConfirmPaymentVC>();
        payment->setBook(book);
        payment->setPaymentInfo(info);
        // Lets the payment screen ask the server anew. On an error the payment information handed
        // over is null.
        payment->setRefreshBlock([book](ConfirmPaymentVC::RefreshCompletion done) {
            checkWholeReadBook(book, [done](const NetworkError &error, const PaymentInfoPtr &info) {
                done(ChapterAccess{.paymentInfo = info}, error);
            });
        });
        // However the screen ends, the server tells whether the book is now obtained.
        auto observer = std::make_shared<QMetaObject::Connection>();
        *observer = NotificationCenter::observe(
            kChapterSubscribeResultNotification, qApp, [book, observer] {
                // The connection is known only after observe() has returned, hence the shared
                // holder. Disconnecting first makes this react once, so a later purchase does not
                // queue this book again.
                QObject::disconnect(*observer);
                checkWholeReadBook(book,
                                   [book](const NetworkError &error, const PaymentInfoPtr &info) {
                                       if (!error && info->hasPayed)
                                           queueObtainedBook(book);
                                   });
            });
        // The observer is in place before the screen appears, so a result cannot slip by unheard.
        stack->push(std::move(payment));
    });
}

} // namespace ql
