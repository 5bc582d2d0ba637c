// The catalogue of the content server's operations: one entry each, with where it goes, how its
// parameters are built and how its answer becomes a model.

#include "Network/NetworkService.h"

#include "Foundation/Account/User.h"
#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Online/Hotbook.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Foundation/Online/SubscribInfo.h"
#include "Network/Answer.h"
#include "Network/Records/AppleOrderModel.h"
#include "Network/Records/FeedBackInfo.h"
#include "Platform/Core/Clock.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace ql::NetworkService {

namespace {

using Parameters = NetworkEntity::Parameters;

constexpr int recommendationPages = 4;
// An element of the add answer whose "bsid" reads as this number gives no entry id.
constexpr qint64 refusedShelfEntry = -1;
constexpr std::chrono::seconds receiptTimeout(30);
// Three sign-ins share this path, so the server can tell them apart by their parameters only.
constexpr char signInPath[] = "/v1/system/?vw=nml&op=login";
// Asking for the price of a run and buying it both go here; the parameters decide which of the two
// happens.
constexpr char chapterRunPath[] = "/v1/book/?vw=nml&op=downloadbatchcachekey";

// Building the parameters.

/// Sent even when there is nothing to it, as "key=".
QString always(const QString &value)
{
    // QString("") is empty but not null. These helpers rest on that difference: an empty value is
    // sent bare, a null one drops its key.
    return value.isNull() ? QString("") : value;
}

/// Left out when there is nothing to it.
QString unlessEmpty(const QString &value)
{
    // The reverse of always(): QString() is null, so an empty nickname, for example, leaves no
    // "nn" in the request at all.
    return value.isEmpty() ? QString() : value;
}

/// For the operations whose one value is sent under one key.
template<const char *key>
Parameters single(const QString &value)
{
    // The key is a template argument, so each instance is a plain function that an operation can
    // name directly, as in `single<entriesKey>`.
    return {{key, value}};
}

/// A member of a request that is sent as it is, under its key.
template<typename Request, std::size_t length>
struct Sent
{
    using Of = Request;

    // Both template arguments are deduced here: `Sent{"bid", &ChapterAddressRequest::bid}` gives
    // that request type and a length of 4, the closing zero included.
    constexpr Sent(const char (&name)[length], QString Request::*field)
        : member(field)
    {
        // The characters are copied because a pointer to a string literal may not be part of a
        // template argument, while an array held by value may.
        std::copy_n(name, length, key);
    }

    // Both members must stay public and the constructor constexpr, or a Sent could no longer be
    // used as a template argument.
    char key[length]{};
    QString Request::*member = nullptr;
};

/// For the operations whose parameters are members of their request, each under its own key.
template<Sent first, Sent... more>
Parameters sentMembers(const typename decltype(first)::Of &request)
{
    // The first entry is a parameter of its own because its `Of` names the request type; so at
    // least one member must be given. The values go in unchanged, which means that a null or empty
    // one is not treated specially here.
    Parameters parameters{{first.key, request.*first.member}};
    (parameters.insert(more.key, request.*more.member), ...);
    return parameters;
}

// The left side is taken by value, so neither operand of the caller changes. No key occurs on both
// sides in the sums below; keep it so when adding one, since the result would then depend on the
// order.
Parameters operator+(Parameters parameters, const Parameters &more)
{
    parameters.insert(more);
    return parameters;
}

/// The reading position, for the requests that add and update an entry of the online shelf.
template<typename Request>
Parameters positionOf(const Request &request)
{
    // Any request with these six members fits; there is no common base type. A renamed member
    // shows up as a compile error in both shelf operations.
    return {{"lrbk", request.lrbk}, {"lrc", request.lrc}, {"lrp", request.lrp},
            {"lrpt", request.lrpt}, {"lrt", request.lrt}, {"lvut", request.lvut}};
}

/// The first chapter of a run, under both its names, and its length.
Parameters chapterRunOf(const VolumePaymentInfoRequest &request)
{
    // With `vid` "12" and `oid` "5" this sends vid=12, svid=12, oid=5 and soid=5. The purchase
    // does not use this function: it sends svid and soid alone.
    return {{"bid", request.bid}, {"vid", request.vid},  {"svid", request.vid},
            {"oid", request.oid}, {"soid", request.oid}, {"rgc", request.rgc}};
}

// Moves the stored page on and returns the new one. This happens while the parameters are built,
// so a request that fails afterwards has still used up its page.
int advanceRecommendationPage()
{
    const int last = QLUserCacheManager::recommendBookPageIndex();
    // Pages run from 1 to 4 and then start again: 0 gives 1, 1 gives 2, 3 gives 4, and 4 gives 1.
    // A stored value outside the range, such as 9, also gives 1.
    const int page = last >= 1 && last < recommendationPages ? last + 1 : 1;
    QLUserCacheManager::setRecommendBookPageIndex(page);
    return page;
}

// Named arrays instead of literals, since a string literal cannot itself be a template argument of
// single() or textOfFirst().
constexpr char entriesKey[] = "bsids";
constexpr char userNameKey[] = "un";
constexpr char actionKey[] = "actionid";

// Reading the answers.

/// Of `const Chapter` too, for the chapters that go into a book as they came.
template<typename Record>
Records<Record> recordsOf(const Elements &elements)
{
    // One record for each element, in the same order. A record is always built as the non-const
    // type, and its pointer gains the const when it is appended.
    Records<Record> records;
    records.reserve(elements.size());
    for (const QJsonObject &element : elements)
        records.append(recordFromJson<std::remove_const_t<Record>>(element));
    return records;
}

QJsonObject firstElement(const Elements &elements)
{
    // QList::first() must not be called on an empty list, so this and the other readers that use
    // first() or last() have to be given at least one element.
    return elements.first();
}

template<const char *key>
QString textOfFirst(const Elements &elements)
{
    // A missing key, or a value that is not a text, gives a null string; a number is not
    // converted.
    return elements.first()[key].toString();
}

constexpr char urlKey[] = "url";
constexpr char emailKey[] = "eml";

/// "dt" when it holds anything.
QJsonValue filledContent(const QJsonValue &content)
{
    // toArray() and toObject() give empty results for other types, so besides [] and {} a missing
    // value, a text or a number becomes null too. [1] passes unchanged.
    return content.toArray().isEmpty() && content.toObject().isEmpty() ? QJsonValue() : content;
}

QJsonValue anyContent(const QJsonValue &content)
{
    // Only a missing "dt" turns into null here. Empty arrays and objects, texts and numbers reach
    // the caller as they are, unlike with filledContent().
    return content.isUndefined() ? QJsonValue() : content;
}

bool isYes(const QJsonValue &value)
{
    // Static, so that the pattern is compiled once. Yes: true, 1, -1, "Y", "true", "10". No:
    // false, 0, null, "", "no", "0", and "-1" as a text, because only its first character counts.
    static const QRegularExpression yes("^[YyTt1-9]");
    return value.toBool() || value.toDouble() != 0 || value.toString().contains(yes);
}

/// A first element with a content key means that nothing is left to pay; any other is a price.
template<SubscribInfoPtr (*subscription)(const Elements &)>
ChapterAccess accessOf(const Elements &elements)
{
    // The type of "vok" decides, not its content: an empty text still means access, while null or
    // a number means a price. The member that is not named keeps its default, so callers can tell
    // the cases apart by which one is set.
    if (elements.first()["vok"].isString())
        return {.subscribInfo = subscription(elements)};
    return {.paymentInfo = recordFromJson<PaymentInfo>(elements.first())};
}

SubscribInfoPtr chapterKey(const Elements &elements)
{
    const SubscribInfoPtr info = recordFromJson<SubscribInfo>(elements.first());
    // For a single chapter `userInfo` holds the key text; chapterRunKeys() puts a list of chapters
    // in the same member. Whoever reads it must know which operation was asked.
    info->userInfo = elements.first()["vok"].toString();
    return info;
}

SubscribInfoPtr chapterRunKeys(const Elements &elements)
{
    const auto info = std::make_shared<SubscribInfo>();
    info->userInfo = recordsOf<const Chapter>(elements);
    // When "ifl" is missing or null, the member keeps the value that a new SubscribInfo has,
    // instead of being set to no.
    if (const QJsonValue free = elements.first()["ifl"]; !free.isUndefined() && !free.isNull())
        info->ifl = isYes(free);
    info->ifld = elements.first()["ifld"].toString();
    return info;
}

ChapterPurchaseAnswer purchasedChapters(const Elements &elements)
{
    // Chapters without a key are let through at this point; the operation's `isUsable` judges them
    // afterwards.
    return {.chapters = recordsOf<const Chapter>(elements)};
}

/// A refused purchase may give the quote that holds now, which names itself for the next one.
ChapterPurchaseAnswer standingQuote(const Elements &elements)
{
    const PaymentInfoPtr quote = recordFromJson<PaymentInfo>(elements.first());
    // An element without "pst" cannot be named in the next purchase, so it counts as no quote and
    // the caller gets null.
    return {.quote = quote->pst.isEmpty() ? nullptr : quote};
}

UserPtr userOf(const Elements &elements)
{
    const UserPtr user = recordFromJson<User>(elements.first());
    // The record would take a number for a token too.
    user->tk = elements.first()["tk"].toString();
    // A "tk" that is a number, such as 123, has become a null string by now, so it counts as no
    // token and the date stays untouched. Only a real token is stamped with the time.
    if (!user->tk.isEmpty())
        user->updateDate = Clock::now();
    return user;
}

// Stricter than userOf(): without a token the caller gets null instead of a user that is not
// signed in.
UserPtr signedInUserOf(const Elements &elements)
{
    const UserPtr user = userOf(elements);
    return user->tk.isEmpty() ? nullptr : user;
}

/// The sign-ins carry the device, give the user that the answer signs in and report their address.
constexpr ServerOperation<LoginAndRegisterRequest, UserPtr>
signInOperation(const char *path, Parameters (*parameters)(const LoginAndRegisterRequest &),
                UserPtr (*user)(const Elements &) = signedInUserOf)
{
    // A sign-in chooses its path and parameters, and its reader if the default does not suit. The
    // default turns an answer without a token into null.
    return {.path = path,
            .credentials = Credentials::Device,
            .parameters = parameters,
            .fromElements = user,
            .address = Address::Reported};
}

void keepAds(const Records<Adv> &ads)
{
    // The type is taken from the first ad, so without ads there is nothing to store under.
    if (ads.isEmpty())
        return;
    // The whole list is stored under the type of its first ad, even if others differ. For a type
    // that is not to be saved an empty list is passed on, so the cache is told about that type as
    // well.
    const AdvType type = ads.first()->iAdvType;
    QLUserCacheManager::cacheAdvsForAdvType(Adv::needsSaveWithAdvType(type) ? ads : Records<Adv>(),
                                            type);
}

} // namespace

// Books and chapters.

Operation<BookVolumeListRequest, Records<const Chapter>>
    getBookVolumeListWithRequestCompletionBlcok{
        .path = "/v1/book/?vw=nml&op=getbookvolumelist",
        .parameters = sentMembers<Sent{"bid", &BookVolumeListRequest::bid},
                                  Sent{"pi", &BookVolumeListRequest::pi},
                                  Sent{"ps", &BookVolumeListRequest::ps}>,
        .fromElements =
            [](const Elements &elements) {
                Records<const Chapter> chapters = recordsOf<const Chapter>(elements);
                // Entries without a `vid` are dropped, so the result can be shorter than the page
                // size that was asked for.
                chapters.removeIf([](const ChapterPtr &chapter) { return !chapter->vid; });
                return chapters;
            },
        .address = Address::Reported,
    };

// The caller builds the parameters itself and they pass through unchanged. If the answer has
// several elements, the last one is the book.
Operation<Parameters, BookPtr> getBookInfoWithRequestCompletionBlcok{
    .path = "/v3/book/?vw=nml&op=getbookdetail",
    .parameters = [](const Parameters &parameters) { return parameters; },
    .fromElements = [](const Elements &elements) { return recordFromJson<Book>(elements.last()); },
};

Operation<QStringList, Records<Book>> getDetailBookListWithRequestCompletionBlock{
    .path = "/v3/book/?vw=nml&op=getDetailbooklist",
    .parameters = [](const QStringList &bookIds) -> Parameters {
        // The ids "12", "15" and "18" go out as one value, "12,15,18".
        return {{"bids", bookIds.join(',')}};
    },
    .fromElements = recordsOf<Book>,
};

Operation<QString, Records<Book>> getRecommendBooksWithRequestCompletionBlcok{
    .path = "/v1/book/?vw=nml&op=getbooklist",
    .parameters = [](const QString &listCode) -> Parameters {
        // Building these parameters has a side effect, the turn of the page; build them once for
        // each request, or a page is skipped.
        return {
            {"cv", listCode}, {"pi", QString::number(advanceRecommendationPage())}, {"ps", "6"}};
    },
    .fromElements =
        [](const Elements &elements) {
            const Records<Book> books = recordsOf<Book>(elements);
            // The list is const but the records it points to are not, so the mark can still be
            // set.
            for (const BookPtr &book : books)
                book->isRecommendBook = true;
            return books;
        },
};

Operation<ChapterAddressRequest, QString> getChapterAddressWithRequestCompletionBlock{
    .path = "/v1/book/?vw=nml&op=getchapterurl",
    .parameters = sentMembers<Sent{"bid", &ChapterAddressRequest::bid},
                              Sent{"vid", &ChapterAddressRequest::vid}>,
    .fromElements = textOfFirst<urlKey>,
    .address = Address::Reported,
};

Operation<QList<AdvType>, Records<Adv>> getAdsWithRequestCompletionBlock{
    .path = "/v1/adv/?vw=nml&op=adv",
    .parameters = [](const QList<AdvType> &types) -> Parameters {
        QStringList codes;
        // The types travel as the numbers of the enumeration, joined with commas, so renumbering
        // AdvType would change what is asked for.
        for (const AdvType type : types)
            codes.append(QString::number(int(type)));
        return {{"adtd", codes.join(',')}};
    },
    .fromElements =
        [](const Elements &elements) {
            // Works on a copy, as the argument is const. Empty objects must go before the records
            // are built: keepAds() takes the type from the first ad, and an empty one would give
            // it a meaningless type.
            Elements ads = elements;
            ads.removeAll(QJsonObject());
            return recordsOf<Adv>(ads);
        },
    .keep = keepAds,
};

// Search.

Operation<NoRequest, Records<Hotbook>> getHotbooksWithRequestCompletionBlcok{
    .path = "/v1/Book/?vw=nml&op=getremkeyword",
    .fromElements = recordsOf<Hotbook>,
};

Operation<QString, QStringList> searchkeylistRequestCompletionBlock{
    .path = "/V3/book/Default.ashx?&vw=nml&op=searchkeylist",
    .parameters = [](const QString &searchKey) -> Parameters {
        return {{"sck", searchKey}, {"ps", "10"}};
    },
    .fromElements =
        [](const Elements &elements) {
            QStringList names;
            for (const QJsonObject &element : elements) {
                // An element whose name is missing or is not a text is skipped, so it does not
                // leave a blank suggestion in the list.
                if (element["name"].isString())
                    names.append(element["name"].toString());
            }
            return names;
        },
};

// Payment.

Operation<VolumePaymentInfoRequest, ChapterAccess> getVolumePaymentInfoWithRequestCompletionBlcok{
    .path = "/v1/book/?vw=nml&op=downloadcachekey",
    .parameters =
        [](const VolumePaymentInfoRequest &request) {
            // Here "isc" is fixed and `pmd` is passed on; for a whole run it is the other way
            // round, with the request's own `isc` and no `pmd`.
            return chapterRunOf(request) + Parameters{{"isc", "true"}, {"pmd", request.pmd}};
        },
    .fromElements = accessOf<chapterKey>,
    .address = Address::Reported,
};

Operation<VolumePaymentInfoRequest, ChapterAccess>
    getBatchVolumePaymentInfoWithRequestCompletionBlcok{
        .path = chapterRunPath,
        // With `pmd`, asking for the price would pay it.
        .parameters =
            [](const VolumePaymentInfoRequest &request) {
                // A `pmd` set in the request is silently left out, so the same request object can
                // serve both operations.
                return chapterRunOf(request)
                       + Parameters{{"isc", request.isc}, {"isfc", "0"}, {"isvip", "false"}};
            },
        .fromElements = accessOf<chapterRunKeys>,
        .address = Address::Reported,
    };

// An accepted answer fills `chapters` and a refused one fills `quote`, so a caller looks at the
// quote when the purchase did not succeed.
Operation<BuyChaptersRequest, ChapterPurchaseAnswer> buyChaptersWithRequestCompletionBlcok{
    .path = chapterRunPath,
    .parameters = [](const BuyChaptersRequest &request) -> Parameters {
        return {{"bid", request.bid}, {"svid", request.vid},  {"soid", request.oid},
                {"rgc", request.rgc}, {"isrm", request.isrm}, {"rnd", request.rnd},
                {"isc", request.isc}, {"pmd", request.pmd},   {"pst", request.pst},
                {"isfc", "0"},        {"pmid", request.pmid}, {"upmid", request.upmid}};
    },
    .fromElements = purchasedChapters,
    .fromRefusedElements = standingQuote,
    // A paid chapter must come with its key.
    .isUsable =
        [](const ChapterPurchaseAnswer &answer) {
            // One chapter with `isc` 1 and an empty `vok` makes the whole answer unusable.
            // Chapters with another `isc` may lack a key, and an empty list passes.
            return std::ranges::none_of(answer.chapters, [](const ChapterPtr &chapter) {
                return chapter->isc == 1 && chapter->vok.isEmpty();
            });
        },
};

Operation<WholeReadBookRequest, PaymentInfoPtr>
    validateWholeReadBookDownloadWithRequestCompletionBlock{
        .path = "/V1/book/?&vw=nml&op=downloadbookvalid",
        .parameters = [](const WholeReadBookRequest &request) -> Parameters {
            return {{"bid", request.bid},
                    {"svid", request.svid},
                    {"soid", request.soid},
                    {"isc", "true"},
                    {"rgc", "200"}};
        },
        .fromElements =
            [](const Elements &elements) {
                // The comparison is exact: "OK" or a missing "ms" counts as not paid.
                const bool hasPayed = elements.first()["ms"] == "ok";
                // When the book is paid for, the record is read from an empty object, so nothing
                // of that element ends up in the price fields. `hasPayed` is set after the
                // reading, so that the reading cannot overwrite it.
                const auto info =
                    recordFromJson<PaymentInfo>(hasPayed ? QJsonObject() : elements.first());
                info->hasPayed = hasPayed;
                return info;
            },
    };

Operation<NoRequest, QJsonValue> getAccountBookMoneyWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=getuseraccountinfo",
    .fromContent = filledContent,
};

Operation<NoRequest, QJsonValue> getPurchaseVIPInfoWithRequestCompletionBlcok{
    .path = "/V3/config/Default.ashx?&vw=nml&op=IOSPayConfig",
    .credentials = Credentials::None,
    .fromContent = filledContent,
};

Operation<AppleOrderModel, void> iAPAuthWithRequestCompletionBlcok{
    .path = "/v1/trade/?vw=nml&pcid=13&op=appstroepay",
    .parameters = [](const AppleOrderModel &order) -> Parameters {
        // QString reads a plain literal as UTF-8, so this source has to stay in that encoding for
        // the value to arrive intact.
        return {{"pwy", "APPSTORE内付"},
                {"transid", order.transactionIdentifier},
                {"prodid", order.productIdentifier}};
    },
    .form = [](const AppleOrderModel &order) -> Parameters {
        // The receipt goes into the form, apart from the identifiers of the order, and is left out
        // when empty. This is the one operation here with a form and a timeout of its own.
        return {{"psn", unlessEmpty(order.base64Reception)}};
    },
    .timeout = receiptTimeout,
};

// The online shelf.

Operation<NoRequest, Records<OnlineBookInfo>> getOnlineBookShelfWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=getuseronlinebookshelfs",
    .fromElements =
        [](const Elements &elements) {
            Records<OnlineBookInfo> entries = recordsOf<OnlineBookInfo>(elements);
            // Entries without a `bkid` are removed, so callers can rely on it being filled.
            entries.removeIf([](const OnlineBookInfoPtr &entry) { return entry->bkid.isEmpty(); });
            return entries;
        },
};

Operation<AddOnlineBookRequest, QString> addOnlineBookWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=adduseronlinebookshelf&cp=cll",
    .parameters =
        [](const AddOnlineBookRequest &request) {
            return positionOf(request)
                   + Parameters{{"bkid", request.bkid},
                                {"bn", request.bn},
                                {"fm", request.fm},
                                {"obt", request.obt}};
        },
    .fromElements =
        [](const Elements &elements) {
            // The last usable id wins: "bsid" values of -1 and 57 give "57" in either order, and
            // -1 alone leaves the string null, which tells the caller that no entry was made.
            QString entryId;
            for (const QJsonObject &element : elements) {
                const QJsonValue id = element["bsid"];
                // toString() on a JSON number gives a null string, so a numeric id is converted by
                // way of its integer value and a text is taken as it is.
                if (integerOfJson(id) != refusedShelfEntry)
                    entryId = id.isDouble() ? QString::number(integerOfJson(id)) : id.toString();
            }
            return entryId;
        },
};

Operation<UpdateOnlineBookRequest, void> updateOnlineBookWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=updateuseronlinebookshelf",
    .parameters =
        [](const UpdateOnlineBookRequest &request) {
            // The entry is named by the same key under which the add answer gives its id.
            return positionOf(request) + Parameters{{"bsid", request.bsid}};
        },
};

// The string is sent unchanged under the plural key, so a caller with several entries has to join
// their ids beforehand.
Operation<QString, void> deleteOnlineBookWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=deleteuseronlinebookshelf",
    .parameters = single<entriesKey>,
};

// Accounts.

Operation<LoginAndRegisterRequest, UserPtr> thirdLoginWithRequestCompletionBlcok = signInOperation(
    signInPath,
    [](const LoginAndRegisterRequest &request) -> Parameters {
        // Type "3" and user "42" give "3_42", which keeps equal ids of different services apart.
        // The four profile values are left out when empty. Since userOf() is the reader here, the
        // caller can get a user without a token and has to check `tk`.
        return {{"imei", request.thirdType + '_' + request.thirdUserId},
                {"nn", unlessEmpty(request.nickName)},
                {"ic", unlessEmpty(request.imageUrl)},
                {"bth", unlessEmpty(request.bth)},
                {"sex", unlessEmpty(request.sex)}};
    },
    userOf);

Operation<LoginAndRegisterRequest, UserPtr> visitorLoginWithRequestCompletionBlcok =
    signInOperation(signInPath, [](const LoginAndRegisterRequest &request) -> Parameters {
        // `idfa` identifies the device if there is one, otherwise `mac` stands in; "mac" is sent
        // in both cases.
        return {{"imei", request.idfa.isEmpty() ? request.mac : request.idfa},
                {"mac", request.mac}};
    });

Operation<LoginAndRegisterRequest, UserPtr> registerWithRequestCompletionBlcok =
    signInOperation("/v1/user/?vw=nml&op=register",
                    sentMembers<Sent{"un", &LoginAndRegisterRequest::userName},
                                Sent{"pw", &LoginAndRegisterRequest::password},
                                Sent{"eml", &LoginAndRegisterRequest::emailAddress}>);

Operation<LoginAndRegisterRequest, UserPtr> userLoginWithRequestCompletionBlcok =
    signInOperation(signInPath, [](const LoginAndRegisterRequest &request) -> Parameters {
        // "lw" marks this as the sign-in by name and password; the other two on this path do not
        // send it.
        return {{"lw", "ul"}, {"un", request.userName}, {"pw", request.password}};
    });

// Goes out without credentials and gives the "eml" text of the first element, or a null string if
// there is none.
Operation<QString, QString> forgetPasswordWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=forgetpassword",
    .credentials = Credentials::None,
    .parameters = single<userNameKey>,
    .fromElements = textOfFirst<emailKey>,
};

Operation<ChangePasswordRequest, void> changePasswordWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=changepassword",
    .parameters = sentMembers<Sent{"un", &ChangePasswordRequest::un},
                              Sent{"opw", &ChangePasswordRequest::opw},
                              Sent{"npw", &ChangePasswordRequest::npw}>,
};

Operation<NoRequest, UserPtr> getUserinfoWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=getuserinfo",
    .fromElements =
        [](const Elements &elements) {
            const QJsonObject &profile = elements.first();
            const UserPtr user = recordFromJson<User>(profile);
            // These three are set from the short keys after the record is read, so a missing key
            // leaves a null string whatever the record held. The token gets no such treatment
            // here, and `updateDate` is not touched.
            user->email = profile["eml"].toString();
            user->nickname = profile["nn"].toString();
            user->profileImage = profile["ic"].toString();
            return user;
        },
};

Operation<UpdateUserInfoRequest, void> upDateUserInfoWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=updateuserinfo",
    .parameters =
        sentMembers<Sent{"eml", &UpdateUserInfoRequest::email},
                    Sent{"nn", &UpdateUserInfoRequest::nn}, Sent{"ic", &UpdateUserInfoRequest::ic}>,
};

Operation<UserLabelsRequest, void> submitUserLabelsWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=submituserlabel",
    .parameters = [](const UserLabelsRequest &request) -> Parameters {
        // Without labels "ch=" is still sent, so an empty choice reaches the server instead of a
        // missing one. `sex` is passed as it is.
        return {{"ch", always(request.labels)}, {"s", request.sex}};
    },
};

Operation<FeedBackRequest, void> feedBackUpWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=summitusersuggest",
    .parameters = sentMembers<Sent{"usgt", &FeedBackRequest::usgt},
                              Sent{"mob", &FeedBackRequest::mob}, Sent{"qq", &FeedBackRequest::qq}>,
};

Operation<NoRequest, Records<FeedBackInfo>> feedBackDownWithRequestCompletionBlcok{
    .path = "/v1/user/?vw=nml&op=getusersuggest",
    .fromElements = recordsOf<FeedBackInfo>,
};

// Rewards.

Operation<QString, QJsonValue> summitwxRequestCompletionBlock{
    .path = "/v3/Promotion/?vw=nml&op=summitwx",
    .parameters = single<actionKey>,
    .fromContent = anyContent,
};

// This operation and the three after it give the first element as plain JSON; callers look up the
// keys themselves and no record type checks them.
Operation<NoRequest, QJsonObject> newlyGetUserSignWithRequestCompletionBlock{
    .path = "/v3/Promotion/?vw=nml&op=GetUserSign",
    .fromElements = firstElement,
};

Operation<NoRequest, QJsonObject> newlyUserSignWithRequestCompletionBlock{
    .path = "/v3/Promotion/?vw=nml&op=summitUsersign",
    .fromElements = firstElement,
};

Operation<NoRequest, QJsonObject> getNewUserTaskWithRequestCompletionBlock{
    .path = "/v3/Promotion/?vw=nml&op=summitusertask",
    .parameters = [](const NoRequest &) -> Parameters {
        // Both values are fixed, so the lambda ignores its argument, which is there only to fit
        // the signature.
        return {{"taskid", "1"}, {"taskst", "4"}};
    },
    .fromElements = firstElement,
};

Operation<NoRequest, QJsonObject> getUserTaskStateWithCompletionBlock{
    .path = "/v3/Promotion/?vw=nml&op=getusertask",
    .fromElements = firstElement,
};

} // namespace ql::NetworkService
