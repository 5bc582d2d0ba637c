/*
 * Fetches a partner book chapter by chapter and turns each answer of the site into pages, a
 * sign-in by text message or an order. onlineDownloadContent() is the hub: it shows the chapter
 * when its file exists and otherwise asks for the chapter page, and a fetched text, a finished
 * sign-in and a paid order all lead back to it. A step that brings text writes the file before it
 * returns there, so the hub finds the chapter instead of asking again. Refused and failed steps
 * end in failJump(). m_rm and m_currentChapterIndex carry the sign-in across the message screen
 * and the delay after it.
 */
#include "Partners/HeRead/QLHeReaderController.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/PartnerChapters.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "Partners/HeRead/HeReadMenus.h"
#include "Partners/HeRead/HeReadNetworkService.h"
#include "Partners/PartnerAddresses.h"
#include "Partners/PartnerChapterFile.h"
#include "Platform/Services/TextMessages.h"
#include "Shell/Dialogs/MessageComposeVC.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QJsonArray>
#include <QTimer>
#include <QUrl>

namespace ql {

namespace {

using namespace HeReadNetworkService;

// Compared exactly with the configured carrier name; with any other value the sign-in is not
// offered.
constexpr QStringView chinaMobile(u"中国移动");
/// The site needs a moment to take the text message before the sign-in can use it.
constexpr int smsSignInDelayMs = 10'000;
// Negative, so that it can be mistaken neither for a number of chapters nor for 0, which declines
// an order.
constexpr int wholeBookCount = -1;
constexpr int answerCount = 4;
// Lies beyond the answer indexes 0 to 3 and differs from signInTag, so both menus can use it for a
// tap that dismisses them.
constexpr int outsideTapTag = 100;
constexpr int signInTag = 1;

// Decides which rows an order offer gets, and whether an image check may come with it.
enum class ChargeType { WholeBook = 1, Chapters = 2, Subscription = 3 };

// Anything but the exact texts "1", "2" and "3", an empty text included, gives nothing, and
// orderOfferOf() then makes no offer.
std::optional<ChargeType> chargeTypeOf(const QString &text)
{
    if (text == "1")
        return ChargeType::WholeBook;
    if (text == "2")
        return ChargeType::Chapters;
    if (text == "3")
        return ChargeType::Subscription;
    return std::nullopt;
}

// Gives an empty string for no answer, for a missing key and for content that is not a string, so
// callers need just one isEmpty() test.
QString contentOf(const std::optional<QJsonObject> &answer)
{
    return answer ? (*answer)["content"].toString() : QString();
}

// Lets a failed write travel the same way as a network error, so that chapterPageAnswered() and
// order() stop instead of taking the text in the answer for success.
NetworkError notWrittenError()
{
    return PXNetworkError::errorWithErrorCodeWithErrorMessage(kChapterNotWritten, "章节保存失败");
}

/// One row of an order offer.
struct OrderRow
{
    QString title;
    QString address;
    // How many chapters order() marks after payment, counted from the current one, or
    // wholeBookCount.
    qint64 count = 0;
};

/// The rows of an order offer, or nothing when the offer cannot be ordered as it stands.
struct OrderOffer
{
    // In the order of the action sheet, whose index picks the row directly.
    QList<OrderRow> rows;
    /// The image check, when the site asks for one.
    QString questionPicture;
    // Runs parallel to answerPictures: the tag of the tapped picture is the index of its address
    // here.
    QStringList submitAddresses;
    QStringList answerPictures;
};

// The format is localized before the price goes in, so the lookup sees one fixed text with its %1
// and not a different text for each price.
QString priced(const char *format, const QJsonValue &price)
{
    return localized(format).arg(textOfJson(price));
}

// Works all or nothing: an unknown charge type, a missing address or one that leads off the site
// drops the whole offer, and the caller reports a failed order.
std::optional<OrderOffer> orderOfferOf(const QJsonObject &order, const QString &chargeTypeText)
{
    const QString site = baseAddress();
    const std::optional<ChargeType> chargeType = chargeTypeOf(chargeTypeText);
    if (!chargeType)
        return std::nullopt;
    OrderOffer offer;
    const auto addRow = [&](const char *format, const char *priceKey, const char *pathKey,
                            qint64 count) {
        // A missing key reads as an empty path, which siteAddress() refuses just as it refuses an
        // address off the site.
        const std::optional<QString> address = siteAddress(site, order[pathKey].toString());
        if (!address)
            return false;
        offer.rows.append({priced(format, order[priceKey]), *address, count});
        return true;
    };
    switch (*chargeType) {
    case ChargeType::WholeBook:
        if (!addRow("购买全本  %1元", "marketPrice", "orderUrl", wholeBookCount))
            return std::nullopt;
        break;
    case ChargeType::Chapters:
        if (!addRow("购买本章  %1元", "marketPrice", "orderUrl", 1))
            return std::nullopt;
        // The price key decides whether this row is offered. Once the price is there, an unusable
        // address drops the whole offer and not just the row.
        if (order.contains("tenPrice") && !addRow("购买后10章  %1元", "tenPrice", "buyTenUrl", 10))
            return std::nullopt;
        if (order.contains("twentyPrice")
            && !addRow("购买后20章  %1元", "twentyPrice", "buyTwentyUrl", 20))
            return std::nullopt;
        break;
    case ChargeType::Subscription:
        if (!addRow("订阅价格  %1元", "marketPrice", "orderUrl", 1))
            return std::nullopt;
        break;
    }
    // questionPicture stays empty here, which is how confirmToOrderWithOrderInfoCompletion() knows
    // that the chosen row can be ordered at once.
    if (!order.contains("verifyCodePicUrl"))
        return offer;

    // The check is made for a whole book, with its four answers.
    const QJsonArray answers = order["answerList"].toArray();
    const std::optional<QString> question = siteAddress(site, order["verifyCodePicUrl"].toString());
    if (*chargeType != ChargeType::WholeBook || answers.size() < answerCount || !question)
        return std::nullopt;
    offer.questionPicture = *question;
    // The keys count from 1 and the array from 0: n = 2 reads submitUrl2 and PicUrl2 from
    // answers[1], and both land at index 1 of their lists.
    for (int n = 1; n <= answerCount; ++n) {
        const QJsonObject answer = answers[n - 1].toObject();
        const std::optional<QString> submit =
            siteAddress(site, answer[QString("submitUrl%1").arg(n)].toString());
        const std::optional<QString> picture =
            siteAddress(site, answer[QString("PicUrl%1").arg(n)].toString());
        if (!submit || !picture)
            return std::nullopt;
        offer.submitAddresses.append(*submit + "&no_remind=true");
        offer.answerPictures.append(*picture);
    }
    return offer;
}

} // namespace

QLHeReaderController::QLHeReaderController(BookPtr book)
    : PartnerReaderController(std::move(book))
{}

QLHeReaderController::~QLHeReaderController() = default;

// Refreshes the book's data from the site and reports through the completion whether that worked.
// The book is left untouched when it did not.
void QLHeReaderController::getBookInfoWithCompletion(std::function<void(bool succeeded)> completion)
{
    HeReadRequest request;
    request.bid = book()->heid;
    request.cm = book()->cheid;
    showProgress();
    getHeReadWithUrlRequestCompletionBlcok(
        baseAddress() + Page::bookInformation, request,
        whileOpen([this, completion](const NetworkError &error,
                                     const std::optional<QJsonObject> &answer) {
            hideProgress();
            // An error page or an empty body tells nothing of the book.
            if (error || !answer || answer->isEmpty()) {
                completion(false);
                return;
            }
            // The book in memory is updated first, so that save() stores the new data; a temporary
            // book gets the update but is not saved.
            updateBookInfo(*book(), *answer);
            if (!book()->isTempBook)
                book()->save();
            completion(true);
        }));
}

// Runs again after each successful step. With the chapter's file in place it builds the pages and
// starts on the neighbours; without it, it asks the site, and chapterPageAnswered() decides how to
// go on.
void QLHeReaderController::onlineDownloadContent()
{
    const qsizetype chapterIndex = loadingPageInfo()->chapterIndex;
    if (isDownloadedOfChapterIndex(*book(), chapterIndex)) {
        generatePages();
        loadBeforeAndAfterCentered(chapterIndex);
        return;
    }
    showProgress();
    attemptToDownloadChapterContentForChapterIndexCompletion(
        chapterIndex, whileLoading([this, chapterIndex](const NetworkError &error,
                                                        const std::optional<QJsonObject> &answer) {
            chapterPageAnswered(chapterIndex, error, answer);
        }));
}

// Sorts the answer in a fixed order: text first, then sign-in data, then an order offer, and
// failure for the rest.
void QLHeReaderController::chapterPageAnswered(qsizetype chapterIndex, const NetworkError &error,
                                               const std::optional<QJsonObject> &answer)
{
    hideProgress();
    // chapterPageArrived() has written the text by now, and a failed write arrives as an error.
    // The call below therefore finds the file and does not circle back to the site.
    if (!error && !contentOf(answer).isEmpty()) {
        onlineDownloadContent();
        return;
    }
    // The number comes from the answer, so it must pass isServiceNumber() before a message to it
    // is offered. Otherwise the answer is still tried as an order and then fails.
    if (!error && answer && isServiceNumber((*answer)["smsTo"].toString())) {
        offerSignIn(chapterIndex, *answer);
        return;
    }
    if (!error && answer && (*answer)["pageType"].toString() == "order") {
        offerOrder(chapterIndex, *answer);
        return;
    }
    if (error)
        failJump(JumpFailure::NotObtained, error);
    else
        failJump(JumpFailure::NotObtained);
}

// Asks for a chapter's page once, however many callers want it: the first starts the request,
// later ones only leave their completion in m_chapterPages.
void QLHeReaderController::attemptToDownloadChapterContentForChapterIndexCompletion(
    qsizetype chapterIndex, AnswerCompletion completion)
{
    const ChapterPtr chapter = book()->chapters.value(chapterIndex);
    // value() gives null for an index outside the list. The completion then gets neither error nor
    // answer, which chapterPageAnswered() treats as a chapter that cannot be had.
    if (!chapter) {
        if (completion)
            completion({}, std::nullopt);
        return;
    }
    // From here the completion belongs to m_chapterPages, so it must not be used again in this
    // method.
    if (!m_chapterPages.join(chapterIndex, std::move(completion)))
        return;
    HeReadRequest request;
    request.page = "1";
    request.bid = book()->heid;
    request.cm = book()->cheid;
    request.cid = QString::number(chapter->vid.value_or(0));
    getHeReadWithUrlRequestCompletionBlcok(
        baseAddress() + Page::chapter, request,
        whileOpen([this, chapter, chapterIndex](const NetworkError &error,
                                                const std::optional<QJsonObject> &answer) {
            chapterPageArrived(*chapter, chapterIndex, error, answer);
        }));
}

// Handles the one answer for all who wait. Text is written before anyone is told, an answer
// without text is passed on for its sign-in or order data, and no answer at all leads to a second
// request for the sign-in data.
void QLHeReaderController::chapterPageArrived(const Chapter &chapter, qsizetype chapterIndex,
                                              const NetworkError &error,
                                              const std::optional<QJsonObject> &answer)
{
    // Taken out before any completion runs, so that the chapter no longer counts as on its way and
    // a completion may ask for it again.
    const QList<AnswerCompletion> waiting = m_chapterPages.take(chapterIndex);
    // Holds its own copy of the list, as it may run only after the later sign-in request. It calls
    // each completion without a null check, so the list must hold no null ones.
    const AnswerCompletion answerAll = [waiting](const NetworkError &error,
                                                 const std::optional<QJsonObject> &answer) {
        for (const AnswerCompletion &completion : waiting)
            completion(error, answer);
    };
    if (const QString content = contentOf(answer); !error && !content.isEmpty()) {
        if (!handleChapterContentWithChapter(content, chapter)) {
            // Asking again would bring the same text that cannot be kept.
            answerAll(notWrittenError(), answer);
            return;
        }
        // Starts the neighbours even when nobody waits for this chapter, which is how a fetch
        // ahead moves on from one chapter to the next.
        loadBeforeAndAfterCentered(chapterIndex);
    } else if (!error && !answer) {
        // The site answered, but not with a page of its own. A page that did not come at all
        // tells nothing of the book or of the sign-in: it fails as any chapter that cannot be had.
        LoggerManager::logBWithErrorCodeErrorBookMessage(LogErrorCode::HeReadBookWithdrawn,
                                                         book().get(), "和阅读书已下架");
        // A chapter fetched ahead has nobody to offer a sign-in to, so the second request is
        // spared.
        if (waiting.isEmpty())
            return;
        HeReadRequest signIn;
        signIn.layout = "9";
        getHeReadWithUrlRequestCompletionBlcok(baseAddress() + Page::signInData, signIn,
                                               whileOpen(answerAll));
        return;
    }
    answerAll(error, answer);
}

Status QLHeReaderController::handleChapterContentWithChapter(const QString &content,
                                                             const Chapter &chapter)
{
    return writeChapterText(chapter, cleanedChapterText(content));
}

// Replaces literal text only, so a tag with attributes stays as it is. For example,
// "<p>a</p><p>b</p>" becomes "\na\n\nb\n", with the empty lines kept, and "a&nbsp;b" becomes "ab".
QString QLHeReaderController::cleanedChapterText(QString content)
{
    content.replace("<br/>", "\n");
    content.replace("<br>", "\n");
    content.replace("&nbsp;", "");
    for (const char *tag : {"<span>", "</span>", "<p>", "</p>"})
        content.replace(tag, "\n");
    return content;
}

bool QLHeReaderController::isChapterOnItsWay(qsizetype chapterIndex) const
{
    return m_chapterPages.isOnItsWay(chapterIndex);
}

// Passes no completion, so a neighbour that turns out to need a sign-in or an order raises no
// menu.
void QLHeReaderController::fetchChapter(qsizetype chapterIndex)
{
    // A page that brings text goes on to its own neighbours.
    attemptToDownloadChapterContentForChapterIndexCompletion(chapterIndex, {});
}

// First step of the sign-in: the user's consent, then the message, then after a delay
// signInBySms().
void QLHeReaderController::offerSignIn(qsizetype chapterIndex, const QJsonObject &answer)
{
    confirmToLoginWithCompletion(whileLoading([this, chapterIndex, answer](bool accepted) {
        if (!accepted) {
            failJump(JumpFailure::NotObtained);
            return;
        }
        // Stored only on consent and before the message screen opens, since signInBySms() reads
        // both values long after this answer is gone.
        m_currentChapterIndex = chapterIndex;
        m_rm = answer["cmccRm"].toString();
        showMessageViewTitleBody({answer["smsTo"].toString()}, "一键登录",
                                 answer["cmccContent"].toString());
    }));
}

// Calls the completion with true only for a tap on the sign-in button. A different carrier or a
// reader without its screen gets an explaining alert, and closing that counts as a refusal.
void QLHeReaderController::confirmToLoginWithCompletion(
    std::function<void(bool accepted)> completion)
{
    Screen *host = bookReaderVC() ? &bookReaderVC()->readerScreen() : nullptr;
    if (Config::text("carrierName") != chinaMobile || !host) {
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            "内容来源为中国移动和阅读,暂只支持中国移动用户购买", "确定", {}, "提示",
            [completion](ViewUtils::AlertButton) { completion(false); });
        return;
    }
    auto *menu = new HeReadLoginMenu;
    menu->heReaderLoginMenuClick([menu, completion](int tag) {
        // Other tags leave the menu open and the completion uncalled, so the user can still
        // choose.
        if (tag != signInTag && tag != outsideTapTag)
            return;
        menu->hide();
        completion(tag == signInTag);
    });
}

// Opens the message screen with recipient and text filled in; the result goes to
// messageComposeViewControllerDidFinishWithResult().
void QLHeReaderController::showMessageViewTitleBody(const QStringList &recipients,
                                                    const QString &title, const QString &body)
{
    Screen *host = bookReaderVC() ? &bookReaderVC()->readerScreen() : nullptr;
    if (!TextMessages::canSendText() || !host) {
        // The jump fails only when the alert is answered, so the user reads the reason first.
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            "该设备不支持短信功能", "确定", {}, "提示",
            whileLoading([this](ViewUtils::AlertButton) { failJump(JumpFailure::NotObtained); }));
        return;
    }
    auto composer = std::make_unique<MessageComposeVC>(recipients, body);
    composer->setTitle(localized(title));
    composer->completion = whileLoading([this](MessageComposeResult result) {
        messageComposeViewControllerDidFinishWithResult(result);
    });
    host->present(std::move(composer));
}

// Goes on with the sign-in only for a sent message; the other results end the jump, and a failed
// one also tells the user why.
void QLHeReaderController::messageComposeViewControllerDidFinishWithResult(
    MessageComposeResult result)
{
    switch (result) {
    case MessageComposeResult::Sent:
        // The reader's own indicator, which goes with the reader if it closes meanwhile.
        showProgress();
        // The step is wrapped now, before the wait, and hideProgress() stands outside it, so the
        // indicator goes away whether or not the step still runs. With this object as context, the
        // timer does not fire once the reader is destroyed.
        QTimer::singleShot(smsSignInDelayMs, this,
                           [this, step = whileLoading([this] { signInBySms(); })] {
                               hideProgress();
                               step();
                           });
        return;
    case MessageComposeResult::Failed:
        ViewUtils::showToast("短信发送失败");
        failJump(JumpFailure::NotObtained);
        return;
    case MessageComposeResult::Cancelled:
        failJump(JumpFailure::NotObtained);
        return;
    }
}

// Completes the sign-in with the stored code, then asks for the chapter page anew, as the
// sign-in's own answer is not read for text.
void QLHeReaderController::signInBySms()
{
    const ChapterPtr chapter = book()->chapters.value(m_currentChapterIndex);
    if (!chapter) {
        failJump(JumpFailure::NotObtained);
        return;
    }
    const QString site = baseAddress();
    // Has the form site/r/heid/vid/index.htm?cm=cheid&page=1 and names the chapter that asked for
    // the sign-in. Its own & must not split the outer query, so escaping turns "&page=1" into
    // "%26page%3D1".
    const QString returnAddress = site + "/r/" + book()->heid + '/'
                                  + QString::number(chapter->vid.value_or(0))
                                  + "/index.htm?cm=" + book()->cheid + "&page=1";
    // Escaped, so that the return address stays one parameter and the code can add none.
    const auto escaped = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    const QString address =
        site + Page::smsSignIn + "&vt=9&rm=" + escaped(m_rm)
        + "&client_id=zorudu-rir&response_type=token&redirect_uri=" + escaped(returnAddress);
    HeReadRequest request;
    // Set for the addresses that already carry their parameters, here and for orders; the other
    // requests pass theirs in fields of the request.
    request.completionURL = "yes";
    showProgress();
    getHeReadWithUrlRequestCompletionBlcok(
        address, request,
        whileLoading([this](const NetworkError &error, const std::optional<QJsonObject> &) {
            hideProgress();
            if (error) {
                ViewUtils::showToast("绑定失败");
                failJump(JumpFailure::NotObtained);
                return;
            }
            onlineDownloadContent();
        }));
}

void QLHeReaderController::offerOrder(qsizetype chapterIndex, const QJsonObject &answer)
{
    confirmToOrderWithOrderInfoCompletion(
        answer, whileLoading([this, chapterIndex](qint64 count, const QString &address) {
            order(chapterIndex, count, address);
        }));
}

// Lets the user pick a row and, for a whole book with an image check, the right picture. The
// completion gets the count and address to order, or 0 and an empty address when the user backs
// out.
void QLHeReaderController::confirmToOrderWithOrderInfoCompletion(const QJsonObject &order,
                                                                 OrderChoice completion)
{
    const std::optional<OrderOffer> offer = orderOfferOf(order, book()->chargeType);
    // Ends here without calling the completion: failOrder() already fails the jump, and a declined
    // choice would fail it a second time.
    if (!offer) {
        failOrder();
        return;
    }
    QStringList titles;
    for (const OrderRow &row : offer->rows)
        titles.append(row.title);
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        titles, this,
        [this, offer = *offer, completion](int index) {
            // An index outside the rows means that no row was chosen.
            if (index < 0 || index >= offer.rows.size()) {
                completion(0, {});
                return;
            }
            if (offer.questionPicture.isEmpty()) {
                completion(offer.rows[index].count, offer.rows[index].address);
                return;
            }
            Screen *host = bookReaderVC() ? &bookReaderVC()->readerScreen() : nullptr;
            if (!host) {
                completion(0, {});
                return;
            }
            auto *menu = new HeReadVerifyCodeMenu;
            menu->setupViewsWithbtnurl(offer.questionPicture, offer.answerPictures);
            menu->heReadVerifyCodeMenuClick([menu, offer, completion](int tag) {
                // Tags 0 to 3 pick an answer and outsideTapTag gives up. Any other tag is ignored
                // and the menu stays, which also keeps the index below within the list.
                if (tag != outsideTapTag && (tag < 0 || tag >= offer.submitAddresses.size()))
                    return;
                menu->hide();
                // The row's own address is not used after an image check: the address of the
                // tapped answer places the order, and its count is the whole book because only
                // that charge type comes with a check.
                if (tag == outsideTapTag)
                    completion(0, {});
                else
                    completion(wholeBookCount, offer.submitAddresses[tag]);
            });
        },
        ViewUtils::SheetRows::Buy);
}

// Places the chosen order and returns to the hub once the text of the current chapter has come.
void QLHeReaderController::order(qsizetype chapterIndex, qint64 count, const QString &address)
{
    if (count == 0) {
        failJump(JumpFailure::NotObtained);
        return;
    }
    orderAndDownloadChapterContentOfChapterIndexWithURLWithCompletion(
        chapterIndex, address,
        whileLoading([this, chapterIndex, count](const NetworkError &error,
                                                 const std::optional<QJsonObject> &answer) {
            // An answer without text counts as a failed order even when the request itself had no
            // error.
            if (error || contentOf(answer).isEmpty()) {
                failOrder();
                return;
            }
            // Marks the chapters that were paid for, cut off at the end of the book: 10 chapters
            // from index 95 in a book of 100 end at min(105, 100), so 95 to 99 are marked. A whole
            // book marks none.
            if (count != wholeBookCount) {
                const qsizetype end =
                    std::min<qsizetype>(chapterIndex + count, book()->chapters.size());
                for (qsizetype index = chapterIndex; index < end; ++index)
                    book()->editChapter(index).needToDownload = true;
            }
            onlineDownloadContent();
        }));
}

// Requests the order address, whose answer carries the chapter's text, and saves that text before
// calling the completion. An answer without text is passed on unchanged for the caller to judge.
void QLHeReaderController::orderAndDownloadChapterContentOfChapterIndexWithURLWithCompletion(
    qsizetype chapterIndex, const QString &address, AnswerCompletion completion)
{
    HeReadRequest request;
    request.completionURL = "yes";
    showProgress();
    getHeReadWithUrlRequestCompletionBlcok(
        address, request,
        whileOpen([this, chapterIndex, completion](const NetworkError &error,
                                                   const std::optional<QJsonObject> &answer) {
            hideProgress();
            const ChapterPtr chapter = book()->chapters.value(chapterIndex);
            const QString content = contentOf(answer);
            // Written here and not in the completion, so the text of a paid chapter is kept
            // whatever becomes of the caller's next step.
            if (!error && !content.isEmpty() && chapter
                && !handleChapterContentWithChapter(content, *chapter)) {
                completion(notWrittenError(), answer);
                return;
            }
            completion(error, answer);
        }));
}

// Tells the user with a toast and also ends the pending jump, which would otherwise stay open.
void QLHeReaderController::failOrder()
{
    ViewUtils::showToast("订购失败,请重试");
    failJump(JumpFailure::NotObtained);
}

} // namespace ql
