/*
 * Turns the raw bytes of the content server's answers into typed results. Each parser first has
 * the answer checked by parserBaseWithDataWithNetworkResult(), which sets the success flag and, on
 * success, the decoded answer; most then let parse() collect the objects of "dt" and pass them to
 * a function that builds the model. If the answer is refused or unreadable, or "dt" holds no
 * objects, the model keeps its default, so callers need to look at both the flag and the model.
 * Checking can also alert the developer or announce an overdue token, and reading ads updates the
 * user cache.
 */
#include "Network/NetworkParser.h"

#include "Foundation/Account/User.h"
#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Online/Hotbook.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Foundation/Online/SubscribInfo.h"
#include "Network/Answer.h"
#include "Network/DeveloperAlert.h"
#include "Network/Records/FeedBackInfo.h"
#include "Platform/Core/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace ql::NetworkParser {

namespace {

using Elements = QList<QJsonObject>;

constexpr qint64 refusedShelfEntry = -1;

QString textOfBody(const QByteArray &body)
{
    // Stateless makes a character cut off at the end of the body an error, instead of something to
    // be continued by a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding takes place on conversion to QString. With `auto` it would not have run yet,
    // and hasError() below would be asked too early.
    const QString text = decode(body);
    return decode.hasError() ? QString() : text;
}

/// Some answers hold a raw tab inside a text, which JSON forbids.
QJsonObject readAnswer(QByteArray body)
{
    // The body is tried unchanged first, so tabs are replaced only when parsing fails. It is a
    // copy, so the caller's text keeps its tabs. Anything that is not a JSON object ends as an
    // empty one.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return (document.isNull() ? QJsonDocument::fromJson(body.replace('\t', ' ')) : document)
        .object();
}

template<typename Result = NetworkResult>
Result checked(const QByteArray &body)
{
    Result result;
    parserBaseWithDataWithNetworkResult(body, result);
    return result;
}

/// Checks the answer, and builds the model from the objects of "dt" if there are any.
template<typename Build>
auto parse(const QByteArray &body, Build build)
{
    // The call inside decltype is never run; it only lets the return type of `build` select the
    // result type.
    auto result = checked<NetworkResultOf<decltype(build(Elements()))>>(body);
    Elements elements;
    // Elements of "dt" that are not objects are skipped. A "dt" that is missing or is no array
    // gives an empty list.
    for (const QJsonValue &element : result.resultDic.value("dt").toArray()) {
        if (element.isObject())
            elements.append(element.toObject());
    }
    // `build` never sees an empty list, which is why the functions passed in can use first() and
    // last() without a check.
    if (!elements.isEmpty())
        result.resultModel = build(elements);
    return result;
}

template<typename Record>
QList<std::shared_ptr<Record>> recordsOf(const Elements &elements)
{
    QList<std::shared_ptr<Record>> records;
    records.reserve(elements.size());
    for (const QJsonObject &element : elements)
        records.append(recordFromJson<Record>(element));
    return records;
}

bool isYes(const QJsonValue &value)
{
    // 1, "1", "Yes" and "true" are yes; 0, "0", "no" and a missing value are no.
    static const QRegularExpression yes("^[YyTt1-9]");
    return value.toBool() || value.toDouble() != 0 || value.toString().contains(yes);
}

/// A first element with a content key means that nothing is left to pay; any other is a price.
ChapterAccessResult parseAccess(const QByteArray &body,
                                SubscribInfoPtr (*subscription)(const Elements &))
{
    // The return type has to be written out, because a lambda cannot deduce one from braces.
    return parse(body, [subscription](const Elements &elements) -> ChapterAccess {
        if (elements.first()["vok"].isString())
            return {.subscribInfo = subscription(elements)};
        return {.paymentInfo = recordFromJson<PaymentInfo>(elements.first())};
    });
}

TextResult parseText(const QByteArray &body, const QString &key)
{
    // `key` may be captured by reference because parse() calls the lambda before it returns.
    return parse(body,
                 [&key](const Elements &elements) { return elements.first()[key].toString(); });
}

} // namespace

void parserBaseWithDataWithNetworkResult(const QByteArray &body, NetworkResult &result)
{
    // Failure is set first, so the early return below leaves a failed result with the raw text but
    // no error text and no alert.
    result.isSucceed = false;
    result.resultStr = textOfBody(body);
    const QJsonObject answer = readAnswer(body);
    if (answer.isEmpty())
        return;

    const AnswerState state = stateOfAnswer(answer);
    if (state == AnswerState::Success) {
        result.isSucceed = true;
        result.resultDic = answer;
        return;
    }

    // The alert goes out for both kinds of refusal. An overdue token is then announced by the
    // notification alone and `errorStr` is not set, so a caller that shows errors must expect it
    // to be empty.
    alertDeveloper(result.resultStr);
    if (state == AnswerState::TokenOverdue)
        NotificationCenter::post(KUserTokenOverdue);
    else
        result.errorStr = answer["em"].toString();
}

ObjectResult parserSimpleData(const QByteArray &body)
{
    return parse(body, [](const Elements &elements) { return elements.first(); });
}

ListResult<Chapter> parserGetBookVolumeListData(const QByteArray &body)
{
    ListResult<Chapter> result = parse(body, recordsOf<Chapter>);
    // After a failed check the list is empty and this does nothing, so no test of the flag is
    // needed.
    result.resultModel.removeIf([](const ChapterPtr &chapter) { return !chapter->vid; });
    return result;
}

RecordResult<Book> parserGetBookInfoData(const QByteArray &body)
{
    return parse(body,
                 [](const Elements &elements) { return recordFromJson<Book>(elements.last()); });
}

ListResult<Book> parserGetDetailBookListData(const QByteArray &body)
{
    return parse(body, recordsOf<Book>);
}

ListResult<Book> parserGetRecommentdBooksData(const QByteArray &body)
{
    const ListResult<Book> result = parse(body, recordsOf<Book>);
    for (const BookPtr &book : result.resultModel)
        book->isRecommendBook = true;
    return result;
}

TextResult parserGetChapterAddressData(const QByteArray &body)
{
    return parseText(body, "url");
}

ListResult<Adv> parserGetAdsData(const QByteArray &body)
{
    // The lambda takes its elements by value because it removes the empty objects from them.
    const ListResult<Adv> result = parse(body, [](Elements elements) {
        elements.removeAll(QJsonObject());
        return recordsOf<Adv>(elements);
    });
    // The list is empty after a failure and also when "dt" held nothing but {}; the cache is then
    // left alone, since no type is known.
    if (const QList<AdvPtr> &ads = result.resultModel; !ads.isEmpty()) {
        const AdvType type = ads.first()->iAdvType;
        QLUserCacheManager::cacheAdvsForAdvType(
            Adv::needsSaveWithAdvType(type) ? ads : QList<AdvPtr>(), type);
    }
    return result;
}

ListResult<Hotbook> parserGetHotbooksData(const QByteArray &body)
{
    return parse(body, recordsOf<Hotbook>);
}

TextListResult parserSearchkeylistData(const QByteArray &body)
{
    return parse(body, [](const Elements &elements) {
        QStringList names;
        for (const QJsonObject &element : elements) {
            if (element["name"].isString())
                names.append(element["name"].toString());
        }
        return names;
    });
}

ChapterAccessResult parserGetVolumePaymentInfoData(const QByteArray &body)
{
    return parseAccess(body, [](const Elements &elements) {
        const SubscribInfoPtr info = recordFromJson<SubscribInfo>(elements.first());
        info->userInfo = elements.first()["vok"].toString();
        return info;
    });
}

ChapterAccessResult parserGetBatchVolumePaymentInfoData(const QByteArray &body)
{
    return parseAccess(body, [](const Elements &elements) {
        const auto info = std::make_shared<SubscribInfo>();
        info->userInfo = recordsOf<Chapter>(elements);
        // A missing "ifl" reads as no, so the member is always set here.
        info->ifl = isYes(elements.first()["ifl"]);
        info->ifld = elements.first()["ifld"].toString();
        return info;
    });
}

ListResult<Chapter> parserBuyChaptersData(const QByteArray &body)
{
    ListResult<Chapter> result = parse(body, recordsOf<Chapter>);
    const auto lacksKey = [](const ChapterPtr &chapter) {
        return chapter->isc == 1 && chapter->vok.isEmpty();
    };
    // The server reported success, yet one chapter with `isc` 1 and no key turns the whole
    // purchase into a failure. The error text must be fetched here, as the check sets it for
    // refused answers only, and the chapters that did have keys are discarded too.
    if (std::ranges::any_of(result.resultModel, lacksKey)) {
        result.isSucceed = false;
        result.errorStr = result.resultDic.value("em").toString();
        result.resultModel.clear();
    }
    return result;
}

RecordResult<PaymentInfo> parserGetValidateWholeReadBookData(const QByteArray &body)
{
    return parse(body, [](const Elements &elements) {
        const bool hasPayed = elements.first()["ms"] == "ok";
        // A paid book is read from an empty object, so the price fields keep their defaults.
        const auto info = recordFromJson<PaymentInfo>(hasPayed ? QJsonObject() : elements.first());
        info->hasPayed = hasPayed;
        return info;
    });
}

ContentResult parserCommonContentData(const QByteArray &body)
{
    auto result = checked<ContentResult>(body);
    const QJsonValue content = result.resultDic.value("dt");
    // An empty array or object, a text or a number leaves the model at its default.
    if (!content.toArray().isEmpty() || !content.toObject().isEmpty())
        result.resultModel = content;
    return result;
}

ContentResult parserPurchaseVIPInfoData(const QByteArray &body)
{
    return parserCommonContentData(body);
}

ListResult<OnlineBookInfo> parserGetOnlineBookShelfData(const QByteArray &body)
{
    ListResult<OnlineBookInfo> result = parse(body, recordsOf<OnlineBookInfo>);
    result.resultModel.removeIf(
        [](const OnlineBookInfoPtr &entry) { return entry->bkid.isEmpty(); });
    return result;
}

TextResult parserAddOnlineBookData(const QByteArray &body)
{
    return parse(body, [](const Elements &elements) {
        QString entryId;
        // Later ids replace earlier ones: 57 followed by -1 still gives "57", and -1 alone gives a
        // null string.
        for (const QJsonObject &element : elements) {
            const QJsonValue id = element["bsid"];
            if (integerOfJson(id) != refusedShelfEntry)
                entryId = id.isDouble() ? QString::number(integerOfJson(id)) : id.toString();
        }
        return entryId;
    });
}

RecordResult<User> parserThirdLoginData(const QByteArray &body)
{
    return parse(body, [](const Elements &elements) {
        const UserPtr user = recordFromJson<User>(elements.first());
        // The record would take a number for a token too.
        user->tk = elements.first()["tk"].toString();
        // The time is set only along with a token, so a user without one keeps the date of a new
        // record.
        if (!user->tk.isEmpty())
            user->updateDate = Clock::now();
        return user;
    });
}

RecordResult<User> parserRegisterData(const QByteArray &body)
{
    RecordResult<User> result = parserThirdLoginData(body);
    // The pointer is null after a failure, so it is tested first. A missing token clears the model
    // but not `isSucceed`, so success alone does not prove that a user has signed in.
    if (result.resultModel && result.resultModel->tk.isEmpty())
        result.resultModel.reset();
    return result;
}

RecordResult<User> parserUserLoginData(const QByteArray &body)
{
    return parserRegisterData(body);
}

TextResult parserForgetPasswordData(const QByteArray &body)
{
    return parseText(body, "eml");
}

RecordResult<User> parserGetUserInfoData(const QByteArray &body)
{
    return parse(body, [](const Elements &elements) {
        const QJsonObject &profile = elements.first();
        const UserPtr user = recordFromJson<User>(profile);
        // Replaces whatever the record reading left in these three members; a missing key makes
        // them null strings.
        user->email = profile["eml"].toString();
        user->nickname = profile["nn"].toString();
        user->profileImage = profile["ic"].toString();
        return user;
    });
}

ListResult<FeedBackInfo> parserFeedBackDownData(const QByteArray &body)
{
    return parse(body, recordsOf<FeedBackInfo>);
}

ContentResult parserSummitwxData(const QByteArray &body)
{
    auto result = checked<ContentResult>(body);
    // Unlike parserCommonContentData(), this keeps an empty "dt" or a plain value; the model stays
    // at its default only when the key is absent.
    if (result.resultDic.contains("dt"))
        result.resultModel = result.resultDic.value("dt");
    return result;
}

ObjectResult parserNewlyGetUserSignData(const QByteArray &body)
{
    return parserSimpleData(body);
}

ObjectResult parserNewlyUserSignData(const QByteArray &body)
{
    return parserSimpleData(body);
}

ObjectResult parserGetNewUserTaskData(const QByteArray &body)
{
    return parserSimpleData(body);
}

// These answers say no more than whether the server accepted.

NetworkResult parserIAPAuthData(const QByteArray &body)
{
    // No model is built, but on success the whole answer can still be read from `resultDic`.
    return checked(body);
}

NetworkResult parserUpdateOnlineBookData(const QByteArray &body)
{
    return checked(body);
}

NetworkResult parserDeleteOnlineBookData(const QByteArray &body)
{
    return checked(body);
}

NetworkResult parserChangePasswordData(const QByteArray &body)
{
    return checked(body);
}

NetworkResult parserUpDateUserInfoData(const QByteArray &body)
{
    return checked(body);
}

NetworkResult parserSubmitUserLabelsData(const QByteArray &body)
{
    return checked(body);
}

NetworkResult parserFeedBackUpData(const QByteArray &body)
{
    return checked(body);
}

} // namespace ql::NetworkParser
