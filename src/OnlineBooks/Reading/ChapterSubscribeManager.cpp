/*
 * Asks the content server for the keys or the price of one chapter or of a run of chapters, and
 * checks the answer before the caller sees it. Both public functions go through ask(), which
 * builds the request, picks the service call and wraps the caller's block in the check. Network
 * errors, refusals and usable answers pass through unchanged. An answer without a needed key or
 * without a readable form is logged with its request and replaced by a bare result that carries
 * only an error text. No state is kept between calls.
 */
#include "OnlineBooks/Reading/ChapterSubscribeManager.h"

#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Foundation/Online/SubscribInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ql::ChapterSubscribeManager {

namespace {

enum class Run { Single, Batch };

/// What is wrong with an accepted answer, if anything.
enum class Fault { None, KeyMissing, Malformed };

// A chapter that lacks an id is sent with "0" in its place. Only a batch request carries `isc`;
// for a single chapter it stays empty.
VolumePaymentInfoRequest requestFor(const Chapter &chapter, qsizetype count, Run run)
{
    return {.bid = QString::number(chapter.bid.value_or(0)),
            .vid = QString::number(chapter.vid.value_or(0)),
            .oid = QString::number(chapter.oid.value_or(0)),
            .rgc = QString::number(count),
            .isc = run == Run::Batch ? QString::number(chapter.isc) : QString(),
            .pmd = {}};
}

// The subscription holds either one key as text or a list of chapters, each with its own key. In a
// list only the chapters with `isc` 1 need a key, so a free one without a key is fine, but an
// empty list counts as lacking.
bool lacksKey(const SubscribInfo &subscription)
{
    if (const auto *key = std::get_if<QString>(&subscription.userInfo))
        return key->isEmpty();
    const auto &records = std::get<QList<ChapterPtr>>(subscription.userInfo);
    return records.isEmpty() || std::ranges::any_of(records, [](const ChapterPtr &record) {
               return record->isc == 1 && record->vok.isEmpty();
           });
}

bool isAnswer(const QString &body)
{
    // Text that is not JSON parses to a null document, whose object is empty, so it fails this
    // test without a check of its own.
    return QJsonDocument::fromJson(body.toUtf8()).object().contains("rs");
}

// The order matters: a network error goes to the caller as it is, since there is no answer to
// judge, and the models are looked at only after success. Keys are judged before the price, so an
// answer with a bad key is a fault even if it also names a price.
Fault faultOf(const NetworkError &error, const ChapterAccessResult &result)
{
    if (error)
        return Fault::None;
    // A refusal is an answer too; a body that is no answer at all is not.
    if (!result.isSucceed)
        return isAnswer(result.resultStr) ? Fault::None : Fault::Malformed;
    if (result.resultModel.subscribInfo)
        return lacksKey(*result.resultModel.subscribInfo) ? Fault::KeyMissing : Fault::None;
    return result.resultModel.paymentInfo ? Fault::None : Fault::Malformed;
}

LogErrorCode codeOf(Fault fault, Run run)
{
    if (run == Run::Single)
        return fault == Fault::KeyMissing ? LogErrorCode::SinglePurchaseKeyMissing
                                          : LogErrorCode::SinglePurchaseAnswerWrong;
    return fault == Fault::KeyMissing ? LogErrorCode::BatchPurchaseKeyMissing
                                      : LogErrorCode::BatchPurchaseAnswerWrong;
}

QString messageOf(Fault fault, Run run, const VolumePaymentInfoRequest &request,
                  const ChapterAccessResult &result)
{
    const QString format =
        run == Run::Single
            ? (fault == Fault::KeyMissing
                   ? "单章;vok为空;oid:%1;vid:%2;rgc:%3;pmd:%4;url:%5;server:%6"
                   : "单章;返回数据异常;oid:%1;vid:%2;rgc:%3;pmd:%4;url:%5;server:%6")
            : (fault == Fault::KeyMissing
                   ? "批量;vok为空;oid:%1;vid:%2;rgc:%3;pmd:%4;url:%5;server:%6"
                   : "批量;返回数据异常;oid:%1;vid:%2;rgc:%3;pmd:%4;url:%5;server:%6;");
    // One call with all six texts fills the places in a single pass, so a percent sign in the
    // address or in the server's answer is not taken for another place.
    return format.arg(request.oid, request.vid, request.rgc, request.pmd, result.requestUrl,
                      result.resultStr);
}

void ask(const BookPtr &book, const Chapter &chapter, qsizetype count, Run run,
         RequestChapterSubscribeBlock block)
{
    const VolumePaymentInfoRequest request = requestFor(chapter, count, run);
    // Captures by value, because the answer can arrive after ask() has returned. The shared
    // pointer keeps the book alive for the log entry.
    auto checked = [book, request, run, block](const NetworkError &error,
                                               const ChapterAccessResult &result) {
        const Fault fault = faultOf(error, result);
        if (fault == Fault::None) {
            if (block)
                block(error, result);
            return;
        }
        LoggerManager::logBWithErrorCodeErrorBookMessage(codeOf(fault, run), book.get(),
                                                         messageOf(fault, run, request, result));
        // Built anew instead of copied, so that the unusable model does not reach the caller. The
        // address and the raw answer are kept for it to report.
        ChapterAccessResult refused;
        refused.requestUrl = result.requestUrl;
        refused.resultStr = result.resultStr;
        refused.errorStr = "章节信息获取失败";
        if (block)
            block(error, refused);
    };
    if (run == Run::Single)
        NetworkService::getVolumePaymentInfoWithRequestCompletionBlcok(request, checked);
    else
        NetworkService::getBatchVolumePaymentInfoWithRequestCompletionBlcok(request, checked);
}

} // namespace

void getSingleVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
    const BookPtr &book, const Chapter &chapter, RequestChapterSubscribeBlock block)
{
    ask(book, chapter, 1, Run::Single, std::move(block));
}

void getBatchVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
    const BookPtr &book, const Chapter &chapter, qsizetype count,
    RequestChapterSubscribeBlock block)
{
    ask(book, chapter, count, Run::Batch, std::move(block));
}

} // namespace ql::ChapterSubscribeManager
