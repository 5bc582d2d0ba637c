/*
 * Reads WoRead books chapter by chapter, turning the service's answer for a text into a stored
 * chapter, a binding page, an ordering page or a failed jump. onlineDownloadContent is the hub: it
 * shows a downloaded chapter, and otherwise requests the text and runs again once the text is
 * written, the phone bound or the chapter bought. Opening a chapter and preloading it share
 * m_chapterTexts, so one index has one request at a time. An ordering page belongs to
 * m_unshownPage while it loads and to the navigation stack once pushed.
 */
#include "Partners/WoRead/QLWoReaderController.h"

#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/PartnerChapters.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Partners/PartnerChapterFile.h"
#include "Partners/WoRead/WoReadNetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

namespace {

using namespace WoReadNetworkService;
using TextStatus = QLWoReaderController::ChapterTextStatus;

// Serves both for an answer without text and for a refusal that is neither an unbound phone nor an
// unbought chapter; the message tells them apart.
constexpr qint64 emptyChapterCode = 110;
constexpr QLatin1String boundState("1003");
constexpr QLatin1String pageSource("11");

NetworkError emptyChapterError(const QString &message)
{
    return PXNetworkError::errorWithErrorCodeWithErrorMessage(emptyChapterCode, message);
}

/// The book's fields that the information changes, mapped on a worker.
void adoptInformation(Book &book, const Book &mapped)
{
    book.au = mapped.au;
    book.beginChapterToPay = mapped.beginChapterToPay;
    book.chapters.items() = mapped.chapters.items();
    book.vct = mapped.vct;
    // Once this is filled, onlineLoadChapters goes straight to the list and skips the information
    // request.
    book.chargeType = mapped.chargeType;
}

/// Found by the operator's number, since the list may have been replaced by a fresh one meanwhile.
qsizetype indexOfChapter(const Book &book, const ChapterPtr &chapter)
{
    const QList<ChapterPtr> &chapters = book.chapters.items();
    const auto found = std::ranges::find_if(chapters, [&chapter](const ChapterPtr &listed) {
        // Chapter numbers are optional, so a chapter without one matches only as the same object.
        // If the held chapter has number 12 and a fresh list has its own 12 at position 30, the
        // result is 30.
        return listed == chapter || (listed && listed->oid && listed->oid == chapter->oid);
    });
    return found == chapters.end() ? -1 : found - chapters.begin();
}

// Only the exact form <br/> becomes a line break, so "a<br/>b" gives two lines; other markup stays
// in the text.
QString textOfChapterAnswer(QString text)
{
    return text.replace("<br/>", "\n");
}

} // namespace

QLWoReaderController::QLWoReaderController(BookPtr book)
    : PartnerReaderController(std::move(book))
{}

QLWoReaderController::~QLWoReaderController()
{
    // A page that goes with the reader tells nobody.
    if (m_unshownPage)
        m_unshownPage->completionBlock = {};
}

// Holds what the book's requests have in common. The client number also selects the stored access
// token and enters the passcode, so a request without it could not be matched to the user's token.
WoReadRequest QLWoReaderController::bookRequest() const
{
    WoReadRequest request;
    request.clientid = book()->cwoid;
    request.channelid = book()->cwochid;
    return request;
}

void QLWoReaderController::getBookInfoWithCompletion(std::function<void(bool succeeded)> completion)
{
    WoReadRequest request = bookRequest();
    request.cntindex = book()->woid;
    showProgress();
    doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(
        addressOf(WoReadPath::BookInformation), request,
        whileOpen([this, completion](const NetworkError &error, const QJsonObject &answer) {
            hideProgress();
            if (error || answer.isEmpty()) {
                // A withdrawn book is the one failure logged here; for the caller it is the same
                // false as any other.
                if (error.code == kBookWithdrawn) {
                    LoggerManager::logBWithErrorCodeErrorBookMessage(
                        LogErrorCode::WoReadBookWithdrawn, book().get(), "沃阅读书已下架");
                }
                completion(false);
                return;
            }
            // The answer is mapped onto a separate book, so the worker never writes to the one
            // being read. The result is adopted in the callback, before completion(true) lets the
            // chapter list load.
            auto shell = std::make_shared<Book>();
            shell->bookSource = book()->bookSource;
            shell->bid = book()->bid;
            shell->ext = book()->ext;
            WorkQueue::background().run(
                this,
                [shell, answer] {
                    updateBookInfo(*shell, answer);
                    return shell;
                },
                whileOpen([this, completion](const BookPtr &mapped) {
                    adoptInformation(*book(), *mapped);
                    // A temporary book keeps the new information in memory only.
                    // takeChapterTextAnswer may clear the flag later, and the next fetch of the
                    // information then saves the book.
                    if (!book()->isTempBook)
                        book()->save();
                    completion(true);
                }));
        }));
}

void QLWoReaderController::onlineDownloadContent()
{
    const qsizetype chapterIndex = loadingPageInfo()->chapterIndex;
    const ChapterPtr chapter = book()->chapters.value(chapterIndex);
    // This is where the repeated calls end: after a text has been written the method runs again,
    // finds the chapter downloaded, lays out its pages and requests the neighbours.
    if (chapter->isDownloaded()) {
        generatePages();
        loadBeforeAndAfterCentered(chapterIndex);
        return;
    }
    book()->editChapter(chapterIndex).needToDownload = true;
    showProgress();
    // If preloading has already requested this chapter, the completion joins that request and
    // receives its answer.
    attemptToDownloadChapterContentOfChapterIndexWithCompletion(
        chapterIndex,
        whileLoading([this, chapter](ChapterTextStatus status, const NetworkError &error) {
            hideProgress();
            switch (status) {
            // Binding brings no text, so the chapter is requested afresh. That answer may in turn
            // be NotBought, which leads on to the ordering page.
            case TextStatus::PhoneNotBound:
                bindWithBlock(whileLoading([this](bool bound) {
                    if (bound) {
                        onlineDownloadContent();
                        return;
                    }
                    ViewUtils::showToast("绑定失败");
                    failJump(JumpFailure::NotObtained);
                }));
                return;
            // buyChapterWithBlock reports true only after the text has been written, so the
            // repeated call can go straight to laying out pages.
            case TextStatus::NotBought:
                buyChapterWithBlock(chapter, whileLoading([this](bool bought) {
                                        if (bought) {
                                            onlineDownloadContent();
                                            return;
                                        }
                                        ViewUtils::showToast("购买失败");
                                        failJump(JumpFailure::NotObtained);
                                    }));
                return;
            case TextStatus::Written:
                onlineDownloadContent();
                return;
            case TextStatus::NotObtained:
                // The error is empty when the list has no chapter at the index, and the jump then
                // fails without one.
                if (error)
                    failJump(JumpFailure::NotObtained, error);
                else
                    failJump(JumpFailure::NotObtained);
                return;
            }
        }));
}

void QLWoReaderController::attemptToDownloadChapterContentOfChapterIndexWithCompletion(
    qsizetype chapterIndex, ChapterTextCompletion completion)
{
    const ChapterPtr chapter = book()->chapters.value(chapterIndex);
    // Answered before joining, so an index without a chapter leaves no request waiting in
    // m_chapterTexts.
    if (!chapter) {
        if (completion)
            completion(TextStatus::NotObtained, {});
        return;
    }
    // The first caller for an index goes on to send the request. For a later one join returns
    // false, and its completion waits for the same answer.
    if (!m_chapterTexts.join(chapterIndex, std::move(completion)))
        return;
    const auto *partnerChapter = dynamic_cast<const WoReadChapter *>(chapter.get());
    WoReadRequest request = bookRequest();
    // A chapter of another type still goes out, with null strings here. Because the fields are
    // set, convertToParamsFromRequest sends them as empty parameters and does not leave them out.
    request.chapterallindex = partnerChapter ? partnerChapter->chapterAllIndex : QString();
    request.volumeallindex = partnerChapter ? partnerChapter->volumeAllIndex : QString();
    request.chapterseno = QString::number(chapter->oid.value_or(0));
    request.cntindex = book()->woid;
    // The chapter pointer is captured along with the index, so the text is stored for the chapter
    // that was requested even if the list is replaced before the answer arrives. The request is
    // kept for the log.
    doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(
        addressOf(WoReadPath::ChapterText), request,
        whileOpen([this, chapter, chapterIndex, request](const NetworkError &error,
                                                         const QJsonObject &answer) {
            const auto [status, failure] = takeChapterTextAnswer(*chapter, request, error, answer);
            m_chapterTexts.answer(chapterIndex, status, failure);
        }));
}

// Sorts an answer into a status. Without an error the text must be present and written to count as
// Written; with one, the service's code and then its inner code decide whether the user can do
// something about it.
std::pair<TextStatus, NetworkError>
QLWoReaderController::takeChapterTextAnswer(const Chapter &chapter, const WoReadRequest &request,
                                            const NetworkError &error, const QJsonObject &answer)
{
    if (!error) {
        const QString text = answer["message"].toString();
        if (text.isEmpty())
            return {TextStatus::NotObtained, emptyChapterError("章节内容为空")};
        if (chapter.isc == 1)
            book()->isTempBook = false;
        if (!writeChapterText(chapter, textOfChapterAnswer(text))) {
            return {TextStatus::NotObtained, PXNetworkError::errorWithErrorCodeWithErrorMessage(
                                                 kChapterNotWritten, "章节保存失败")};
        }
        return {TextStatus::Written, {}};
    }
    // A failed transfer comes with an empty answer, so its code is empty too and the transfer's
    // own error is passed on.
    if (answer["code"].toString() != kRefused)
        return {TextStatus::NotObtained, error};
    const QString innerCode = answer["innercode"].toString();
    if (innerCode == kPhoneNotBound)
        return {TextStatus::PhoneNotBound, error};
    if (innerCode == kChapterNotBought)
        return {TextStatus::NotBought, error};
    // The six optionals are dereferenced unchecked, which holds because
    // attemptToDownloadChapterContentOfChapterIndexWithCompletion sets each of them. A request
    // built elsewhere must do the same.
    LoggerManager::logBWithErrorCodeErrorBookMessage(
        LogErrorCode::WoReadChapterFailed, book().get(),
        QString("clientid:%1;channelid:%2;chapterallindex:%3;volumeallindex:%4;"
                "chapterseno:%5;cntindex:%6")
            .arg(*request.clientid, *request.channelid, *request.chapterallindex,
                 *request.volumeallindex, *request.chapterseno, *request.cntindex));
    return {TextStatus::NotObtained, emptyChapterError(answer["message"].toString())};
}

bool QLWoReaderController::isChapterOnItsWay(qsizetype chapterIndex) const
{
    return m_chapterTexts.isOnItsWay(chapterIndex);
}

// With no completion a preload stays silent: an unbound phone or an unbought chapter opens no
// page, and the user meets it only on opening the chapter.
void QLWoReaderController::fetchChapter(qsizetype chapterIndex)
{
    attemptToDownloadChapterContentOfChapterIndexWithCompletion(chapterIndex, {});
}

void QLWoReaderController::bindWithBlock(std::function<void(bool succeeded)> block)
{
    const QString token = storedAccessToken(book()->cwoid);
    if (token.isEmpty()) {
        block(false);
        return;
    }
    WoReadRequest request = bookRequest();
    request.accessToken = token;
    request.othBackUrl = kPartnerReturnMarker;
    request.source = pageSource;

    auto bindPage = std::make_unique<WebVCForThirdStackRoom>();
    // The raw pointer is taken before push moves the unique_ptr away, since the callback still
    // needs it to close the page.
    WebVCForThirdStackRoom *page = bindPage.get();
    page->setTitle(localized("绑定"));
    page->setUrl(WoReadNetworkDefine::woReadWebBindPhoneUrlWithWoReadRequestIsBind(request, true));
    page->completionBlock = whileOpen([this, page, block](PartnerPageEnd) {
        // Left or done, whether the phone is bound now is the service's to say.
        closePage(page);
        showProgress();
        doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(
            addressOf(WoReadPath::BindState), bookRequest(),
            whileOpen([this, block](const NetworkError &error, const QJsonObject &answer) {
                hideProgress();
                // An error while asking counts as not bound.
                block(!error && answer["bind_state"].toString() == boundState);
            }));
    });
    if (!push(std::move(bindPage)))
        block(false);
}

void QLWoReaderController::buyChapterWithBlock(const ChapterPtr &chapter,
                                               std::function<void(bool succeeded)> block)
{
    const QString token = storedAccessToken(book()->cwoid);
    const auto *partnerChapter = dynamic_cast<const WoReadChapter *>(chapter.get());
    // Stricter than the request for the text: an order needs the partner's own chapter and volume
    // indexes, so a chapter of another type is refused here.
    if (token.isEmpty() || !partnerChapter) {
        block(false);
        return;
    }
    WoReadRequest request = bookRequest();
    request.accessToken = token;
    request.source = pageSource;
    request.othBackUrl = kPartnerReturnMarker;
    request.chapterallindex = partnerChapter->chapterAllIndex;
    request.cntindex = book()->woid;
    request.volumeallindex = partnerChapter->volumeAllIndex;
    request.chapterseno = QString::number(chapter->oid.value_or(0));

    m_unshownPage = std::make_unique<WebVCForThirdStackRoom>();
    WebVCForThirdStackRoom *page = m_unshownPage.get();
    page->setTitle(localized("购买"));
    page->settleBeforeSpending();
    page->setUrl(WoReadNetworkDefine::woReadWebBuyBookWebUrlWithReadRequest(request));
    page->completionBlock = whileOpen([this, page, chapter, block](PartnerPageEnd end) {
        hideProgress();
        switch (end) {
        case PartnerPageEnd::LoadedUnshown:
            // The comparison comes first, so the member is moved only while it still holds this
            // page. After a successful push the block stays unanswered until the page reports that
            // it was left or reached the marker.
            if (m_unshownPage.get() == page && !push(std::move(m_unshownPage)))
                block(false);
            return;
        case PartnerPageEnd::FailedUnshown:
        case PartnerPageEnd::Left:
            closePage(page);
            block(false);
            return;
        // Reaching the marker is not taken as proof of a purchase. The text is requested, and only
        // a written text counts as bought.
        case PartnerPageEnd::ReachedMarker:
            closePage(page);
            showProgress();
            // The chapter's place in the list: its number may be the partner's own.
            attemptToDownloadChapterContentOfChapterIndexWithCompletion(
                indexOfChapter(*book(), chapter),
                [this, block](TextStatus status, const NetworkError &) {
                    hideProgress();
                    block(status == TextStatus::Written);
                });
            return;
        }
    });
    // Progress stays visible until the page's first report hides it. The completion is set before
    // loading starts, so that a report cannot come before there is anyone to receive it.
    showProgress();
    page->startLoadUnshown();
}

void QLWoReaderController::closePage(WebVCForThirdStackRoom *page)
{
    if (m_unshownPage.get() == page) {
        // It may be calling out from one of its own handlers.
        m_unshownPage.release()->deleteLater();
        return;
    }
    // A page that was pushed belongs to the stack and is removed through it. One that has already
    // gone from the stack, as after the user leaves, is left alone.
    NavigationController *stack = page->navigationController();
    if (stack && stack->screens().contains(page))
        stack->remove(page);
}

} // namespace ql
