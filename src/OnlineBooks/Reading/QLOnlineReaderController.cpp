/*
 * Carries a jump in an online book from the wanted chapter to its finished pages. A jump passes
 * through onlineLoadChapters, which fetches the chapter list until it reaches the chapter, then
 * onlineAskPayment, which obtains the key or offers a purchase, and then onlineDownloadContent,
 * which gets the text and starts paging. The steps share loadingPageInfo() as their target, and a
 * failure on the way ends in failJump. The delayed progress indicator and the purchase observer
 * belong to the running jump and are released when it ends. Buying a run of chapters from the menu
 * goes its own way, outside any jump.
 */
#include "OnlineBooks/Reading/QLOnlineReaderController.h"

#include "Foundation/Online/SubscribInfo.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Reading/ChapterSubscribeManager.h"
#include "OnlineBooks/Reading/NoCopywriteLastPageView.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Payment/ChapterPurchase.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <limits>

namespace ql {

namespace {

/// A jump that ends sooner shows no indicator.
constexpr int progressDelayMs = 300;
/// How many chapters after the current one the menu's purchase offers.
constexpr int subscribedRun = 200;

} // namespace

QLOnlineReaderController::QLOnlineReaderController(BookPtr book)
    : PagingReaderController(std::move(book))
{
    // Fires once for each start, so a jump that ends within 300 ms stops it before anything is
    // shown.
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(progressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        m_showsProgress = true;
        ViewUtils::showProgressView();
    });
}

// The indicator is shown through ViewUtils and not as part of this object, so it would stay on
// screen if a reader closed during a jump did not take it down.
QLOnlineReaderController::~QLOnlineReaderController()
{
    hideProgress();
}

void QLOnlineReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(
    std::optional<qsizetype> pending)
{
    // The list may not reach the chapter yet: the jump fetches it.
    if (pending)
        openAt(std::max<qsizetype>(*pending, 0), 0);
    else
        openAtReadingPlace(std::numeric_limits<qsizetype>::max());
}

ReaderMenuType QLOnlineReaderController::rcReaderMenuType() const
{
    return book()->bookSource == BookSourceType::ContentServer ? ReaderMenuType::Online
                                                               : ReaderMenuType::Text;
}

// An invalid reader lets go of its indicator and has the book on the shelf refreshed. A temporary
// book is left out of that update.
void QLOnlineReaderController::setIsInvalid(bool isInvalid)
{
    m_isInvalid = isInvalid;
    if (!isInvalid)
        return;
    hideProgress();
    if (!book()->isTempBook)
        BookUpdateManager::updateOnlineBook(book());
}

void QLOnlineReaderController::beginJump()
{
    onlineLoadChapters();
}

void QLOnlineReaderController::jumpEnded()
{
    hideProgress();
    // The member is emptied before the disconnect, so a repeated call has nothing left to undo. An
    // observer that outlived its jump would let a later purchase act on a jump that is over.
    QObject::disconnect(std::exchange(m_purchaseObserver, {}));
}

void QLOnlineReaderController::onlineLoadChapters()
{
    const qsizetype chapterIndex = loadingPageInfo()->chapterIndex;
    if (chapterIndex < 0) {
        failJump(JumpFailure::NoSuchChapter);
        return;
    }
    if (isBeyondPermittedChapters(chapterIndex)) {
        showLastPage();
        return;
    }
    if (chapterIndex < book()->chapters.size()) {
        onlineAskPayment();
        return;
    }
    showProgress();
    // With 100 chapters held and index 120 wanted, an answer that brings 150 leads on to the
    // payment step, while one that brings 110 and is not the last asks for more. If the list is
    // finished at 120, index 120 does not exist and the jump fails.
    loadChapterListCompletion(
        book(), whileLoading([this, chapterIndex](const BookPtr &book, const NetworkError &error,
                                                  bool finished) {
            if (error) {
                failJump(JumpFailure::ChapterList, error);
            } else if (finished && chapterIndex >= book->chapters.size()) {
                ViewUtils::showToast("已经是最新章节");
                failJump(JumpFailure::NoNewChapter);
            } else {
                onlineLoadChapters();
            }
        }));
}

void QLOnlineReaderController::onlineAskPayment()
{
    // Not null here: onlineLoadChapters gets this far only with an index from 0 up to the last one
    // in the list.
    const ChapterPtr chapter = loadingChapter();
    // A chapter on the device opens by a right that this book holds now, not by its file: the
    // right may have ended, and the file may have come with another account's copy of the book.
    if (isChapterAvailable(*book(), *chapter)) {
        onlineDownloadContent();
        return;
    }
    showProgress();
    ChapterSubscribeManager::
        getSingleVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
            book(), *chapter,
            whileLoading([this](const NetworkError &error, const ChapterAccessResult &result) {
                if (error || !result.isSucceed) {
                    // A network error is shown as it is. A refusal carries no such error, so one
                    // is made from the answer, with the given text as default.
                    failJump(JumpFailure::NotObtained,
                             error ? error
                                   : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                       result, "章节信息获取失败"));
                    return;
                }
                offerLoadingChapter(result.resultModel);
            }));
}

void QLOnlineReaderController::offerLoadingChapter(const ChapterAccess &access)
{
    // A key means that nothing is left to pay. It has to be adopted before the download, so that
    // the chapter holds its key by the time its text is fetched.
    if (access.subscribInfo) {
        adoptSubscription(book(), *access.subscribInfo, loadingChapter());
        onlineDownloadContent();
        return;
    }
    if (!access.paymentInfo) {
        failJump(JumpFailure::NotObtained);
        return;
    }
    // The indicator must not stay over the payment screen, where the jump waits for the reader.
    hideProgress();
    const ChapterPtr chapter = loadingChapter();
    const std::function<void()> purchaseEnded = whileLoading([this] {
        // Stops observing first, so that a second result does not run the rest again for the same
        // jump.
        QObject::disconnect(std::exchange(m_purchaseObserver, {}));
        // The chapter may still hold a key from a right that has ended, which opens nothing. The
        // purchase gave the book a changed copy of it, so it is read from the book again.
        if (isChapterAvailable(*book(), *loadingChapter()))
            onlineDownloadContent();
        else
            failJump(JumpFailure::NotObtained);
    });
    // Set before the payment screen is pushed, so that no result of it can be missed.
    m_purchaseObserver =
        NotificationCenter::observe(kChapterSubscribeResultNotification, this, purchaseEnded);

    auto payment = std::make_unique<ConfirmPaymentVC>();
    payment->setBook(book());
    payment->setPaymentInfo(access.paymentInfo);
    // Holds the book and the chapter but not the controller, so a refresh does not depend on this
    // object still being there.
    payment->setRefreshBlock(
        [book = book(), chapter](ConfirmPaymentVC::RefreshCompletion completion) {
            ChapterSubscribeManager::
                getSingleVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
                    book, *chapter,
                    [book, chapter, completion](const NetworkError &error,
                                                const ChapterAccessResult &result) {
                        // A membership bought meanwhile answers with the chapter's key alone,
                        // which only this side can give to the chapter.
                        if (result.resultModel.subscribInfo)
                            adoptSubscription(book, *result.resultModel.subscribInfo, chapter);
                        completion(result.resultModel, error);
                    });
        });
    // Without the screen no purchase result would ever come, and the jump would wait for good.
    if (!push(std::move(payment)))
        failJump(JumpFailure::NotObtained);
}

// Expects the right to the chapter to be settled. Text already on the device is paged at once;
// otherwise the same two steps follow the download.
void QLOnlineReaderController::onlineDownloadContent()
{
    const ChapterPtr chapter = loadingChapter();
    const qsizetype chapterIndex = loadingPageInfo()->chapterIndex;
    if (chapter->isDownloaded()) {
        generatePages();
        // Neighbours are requested after the paging of the wanted chapter has been started, so
        // they do not go ahead of it.
        loadBeforeAndAfterCentered(chapterIndex);
        return;
    }
    showProgress();
    BookDownloadManager::instance().downloadChapter(
        chapter, whileLoading([this, chapterIndex](const NetworkError &error) {
            if (error) {
                failJump(JumpFailure::NotObtained, error);
                return;
            }
            generatePages();
            loadBeforeAndAfterCentered(chapterIndex);
        }));
}

void QLOnlineReaderController::loadBeforeAndAfterCentered(qsizetype chapterIndex)
{
    preload(chapterIndex + 1);
    preload(chapterIndex - 1);
}

void QLOnlineReaderController::preload(qsizetype chapterIndex)
{
    // The index is -1 when the first chapter is centred and can be one past the end for the last,
    // so a null chapter is expected and skipped.
    const ChapterPtr chapter = book()->chapters.value(chapterIndex);
    // Only chapters that are already available are fetched, so turning pages does not lead to an
    // unasked purchase. The empty completion lets a failure pass unnoticed; the chapter is then
    // fetched when the reader jumps to it.
    if (chapter && !chapter->isDownloaded() && isChapterAvailable(*book(), *chapter)
        && !isBeyondPermittedChapters(chapterIndex))
        BookDownloadManager::instance().downloadChapter(chapter, {});
}

// Offers up to 200 chapters, starting with the one after the chapter being read. As this is no
// jump, it uses whileAlive rather than whileLoading and leaves the reading position alone.
void QLOnlineReaderController::chapterSubscribe()
{
    const ChapterPtr next = book()->chapters.value(rcChapterIndex() + 1);
    if (!next) {
        ViewUtils::showToast("已经是最新章节");
        return;
    }
    // Shown without delay and without setting `m_showsProgress`, so hideProgress() does not take
    // it down; the callback has to do so before anything else.
    ViewUtils::showProgressView();
    ChapterSubscribeManager::
        getBatchVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
            book(), *next, subscribedRun,
            whileAlive(this, [this, next](const NetworkError &error,
                                          const ChapterAccessResult &result) {
                ViewUtils::hideProgressView();
                if (error || !result.isSucceed) {
                    ViewUtils::showErrorTip(
                        error ? error
                              : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                  result, "章节信息获取失败"));
                    return;
                }
                // No price means that there is nothing left to buy in the run. Keys that came
                // along are still adopted, so that the chapters open without another request.
                if (!result.resultModel.paymentInfo) {
                    if (result.resultModel.subscribInfo)
                        adoptSubscription(book(), *result.resultModel.subscribInfo);
                    ViewUtils::showToast("后续章节已全部购买");
                    return;
                }
                auto payment = std::make_unique<ConfirmPaymentVC>();
                payment->setBook(book());
                payment->setPaymentInfo(result.resultModel.paymentInfo);
                // Repeats the same request, from the same chapter and for the same count, so that
                // the payment screen compares like with like.
                payment->setRefreshBlock([book = book(),
                                          next](ConfirmPaymentVC::RefreshCompletion completion) {
                    ChapterSubscribeManager::
                        getBatchVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
                            book, *next, subscribedRun,
                            [completion](const NetworkError &error,
                                         const ChapterAccessResult &result) {
                                completion(result.resultModel, error);
                            });
                });
                push(std::move(payment));
            }));
}

void QLOnlineReaderController::failJump(JumpFailure reason)
{
    Q_UNUSED(reason);
    // The indicator goes before the base class ends the jump.
    hideProgress();
    PagingReaderController::failJump();
}

void QLOnlineReaderController::failJump(JumpFailure reason, const NetworkError &error)
{
    ViewUtils::showErrorTip(error);
    failJump(reason);
}

void QLOnlineReaderController::showProgress()
{
    // Calls from later steps do not restart the delay: with calls at 0 and 200 ms the indicator
    // appears at 300 ms, not at 500.
    if (!m_showsProgress && !m_progressDelay.isActive())
        m_progressDelay.start();
}

void QLOnlineReaderController::hideProgress()
{
    // The timer is stopped first, so the indicator cannot appear after this call. The exchange
    // makes repeated calls harmless: ViewUtils is told to hide once for each time it was told to
    // show.
    m_progressDelay.stop();
    if (std::exchange(m_showsProgress, false))
        ViewUtils::hideProgressView();
}

std::shared_ptr<ChapterContentManager>
QLOnlineReaderController::makePaginator(qsizetype chapterIndex)
{
    const ChapterPtr chapter = chapterOfChapterIndex(chapterIndex);
    // A null paginator stands for a chapter whose text is not here yet.
    if (!chapter || !chapter->isDownloaded())
        return nullptr;
    auto paginator = std::make_shared<ChapterContentManager>();
    // The snapshot is taken now, and the source reads only from it, so later changes to the live
    // book do not reach a paging run on a worker.
    paginator->setContentSource([snapshot = book()->textSnapshot(), chapterIndex] {
        return StyledText{.text = onlineBookContentOfChapterIndex(*snapshot, chapterIndex)};
    });
    return paginator;
}

void QLOnlineReaderController::completePage(BookPageVC &page)
{
    page.usingPaging = true;
}

bool QLOnlineReaderController::hasChapterAfter(qsizetype chapterIndex) const
{
    // The server's count can be ahead of the list. With 100 chapters listed and a count of 120,
    // index 99 still has a successor, and the jump to it fetches the rest of the list; index 119
    // has none.
    return chapterIndex + 1 < std::max<qsizetype>(book()->chapters.size(), book()->vct);
}

bool QLOnlineReaderController::isBeyondPermittedChapters(qsizetype chapterIndex) const
{
    return book()->cprs() == CopyrightState::NoCopyright
           && chapterIndex >= book()->noCopyrightDownloadCount();
}

void QLOnlineReaderController::showLastPage()
{
    push(std::make_unique<NoCopywriteLastPageVC>(book()));
    // The jump past the end becomes one back to it, which replaces it.
    jumpAndShow(QLOnePageInfo::onePageInfoWithChapterIndexPageIndexPageVC(
        book()->noCopyrightDownloadCount() - 1, lastPageMarker));
}

// Looked up in the book at each call and not kept, because a purchase can put a changed copy of
// the chapter in its place.
ChapterPtr QLOnlineReaderController::loadingChapter() const
{
    return book()->chapters.value(loadingPageInfo()->chapterIndex);
}

NavigationController *QLOnlineReaderController::readerNavigation() const
{
    // Null while there is no reader screen to take the navigation from.
    return bookReaderVC() ? bookReaderVC()->readerScreen().navigationController() : nullptr;
}

// The result tells whether the screen was really shown; a caller that waits for the screen has to
// check it.
bool QLOnlineReaderController::push(std::unique_ptr<Screen> screen)
{
    return pushOnto(readerNavigation(), std::move(screen));
}

} // namespace ql
