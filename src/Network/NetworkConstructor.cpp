#include "Network/NetworkConstructor.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Ads/Adv.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/Strings.h"
#include "Network/Records/AppleOrderModel.h"

namespace ql::NetworkConstructor {

namespace {

using Parameters = NetworkEntity::Parameters;

constexpr int recommendationPages = 4;
constexpr char signInPath[] = "/v1/system/?vw=nml&op=login";
constexpr char chapterRunPath[] = "/v1/book/?vw=nml&op=downloadbatchcachekey";

/// Sent even when there is nothing to it, as "key=".
QString always(const QString &value)
{
    return value.isNull() ? QString("") : value;
}

/// Left out when there is nothing to it.
QString unlessEmpty(const QString &value)
{
    return value.isEmpty() ? QString() : value;
}

NetworkEntity anonymous(const QString &path, const Parameters &parameters = {})
{
    NetworkEntity entity{.url = Config::contentHost() + path, .parameters = parameters};
    fillBaseParams(entity);
    encodeAndfillBody(entity);
    return entity;
}

NetworkEntity withToken(const QString &path, Parameters parameters = {})
{
    const UserPtr user = UserManager2::cachedUser();
    parameters["tk"] = user ? user->tk : QString();
    return anonymous(path, parameters);
}

NetworkEntity withDevice(const QString &path, Parameters parameters)
{
    parameters.insert({{"os", "ios"},
                       {"osv", ConfigDefine::systemVersion()},
                       {"mod", ConfigDefine::deviceModel()},
                       {"res", ConfigDefine::screen()},
                       {"dt", always(ConfigDefine::apnsDeviceToken())}});
    return anonymous(path, parameters);
}

/// For the requests that add and update an entry of the online shelf.
template<typename Request>
Parameters withPosition(const Request &request, Parameters parameters)
{
    parameters.insert({{"lrbk", request.lrbk},
                       {"lrc", request.lrc},
                       {"lrp", request.lrp},
                       {"lrpt", request.lrpt},
                       {"lrt", request.lrt},
                       {"lvut", request.lvut}});
    return parameters;
}

Parameters withChapterRun(const VolumePaymentInfoRequest &request, Parameters parameters)
{
    parameters.insert({{"bid", request.bid},
                       {"vid", request.vid},
                       {"svid", request.vid},
                       {"oid", request.oid},
                       {"soid", request.oid},
                       {"rgc", request.rgc}});
    return parameters;
}

int advanceRecommendationPage()
{
    const int last = QLUserCacheManager::recommendBookPageIndex();
    const int page = last >= 1 && last < recommendationPages ? last + 1 : 1;
    QLUserCacheManager::setRecommendBookPageIndex(page);
    return page;
}

} // namespace

void fillBaseParams(NetworkEntity &entity)
{
    static const Parameters common{{"cid", QString::number(ConfigDefine::channelID())},
                                   {"vsn", ConfigDefine::appVersionCode()},
                                   {"ak", Config::clientKey()},
                                   {"apptype", ConfigDefine::appType()}};
    entity.parameters.insert(common);
    entity.parameters["isft"] = ConfigDefine::isOverSeaVersion() ? "1" : "0";
}

void encodeAndfillBody(NetworkEntity &entity)
{
    if (const QString query = getParamsStrByDict(entity.parameters); !query.isEmpty())
        entity.url += '&' + query;
}

QString getParamsStrByDict(const Parameters &parameters)
{
    QStringList items;
    for (const auto &[key, value] : parameters.asKeyValueRange()) {
        if (!value.isNull())
            items.append(encodedURLParameterString(key) + '=' + encodedURLParameterString(value));
    }
    return items.join('&');
}

NetworkEntity constructGetBookVolumeListWithRequest(const BookVolumeListRequest &request)
{
    return withToken("/v1/book/?vw=nml&op=getbookvolumelist",
                     {{"bid", request.bid}, {"pi", request.pi}, {"ps", request.ps}});
}

NetworkEntity constructGetBookInfoWithRequest(const Parameters &parameters)
{
    return withToken("/v3/book/?vw=nml&op=getbookdetail", parameters);
}

NetworkEntity constructGetDetailBookListWithRequest(const QStringList &bookIds)
{
    return withToken("/v3/book/?vw=nml&op=getDetailbooklist", {{"bids", bookIds.join(',')}});
}

NetworkEntity constructGetRecommendBooksWithRequest(const QString &listCode)
{
    return withToken(
        "/v1/book/?vw=nml&op=getbooklist",
        {{"cv", listCode}, {"pi", QString::number(advanceRecommendationPage())}, {"ps", "6"}});
}

NetworkEntity constructGetChapterAddressWithRequest(const ChapterAddressRequest &request)
{
    return withToken("/v1/book/?vw=nml&op=getchapterurl",
                     {{"bid", request.bid}, {"vid", request.vid}});
}

NetworkEntity constructGetAdsWithRequest(const QList<AdvType> &types)
{
    QStringList codes;
    for (const AdvType type : types)
        codes.append(QString::number(int(type)));
    return withToken("/v1/adv/?vw=nml&op=adv", {{"adtd", codes.join(',')}});
}

NetworkEntity constructGetHotbooksRequest()
{
    return withToken("/v1/Book/?vw=nml&op=getremkeyword");
}

NetworkEntity constructSearchkeylistRequest(const QString &searchKey)
{
    return withToken("/V3/book/Default.ashx?&vw=nml&op=searchkeylist",
                     {{"sck", searchKey}, {"ps", "10"}});
}

NetworkEntity constructGetVolumePaymentInfoWithRequest(const VolumePaymentInfoRequest &request)
{
    return withToken("/v1/book/?vw=nml&op=downloadcachekey",
                     withChapterRun(request, {{"isc", "true"}, {"pmd", request.pmd}}));
}

NetworkEntity constructGetBatchVolumePaymentInfoWithRequest(const VolumePaymentInfoRequest &request)
{
    return withToken(
        chapterRunPath,
        withChapterRun(request, {{"isc", request.isc}, {"isfc", "0"}, {"isvip", "false"}}));
}

NetworkEntity constructBuyChaptersWithRequest(const BuyChaptersRequest &request)
{
    return withToken(chapterRunPath, {{"bid", request.bid},
                                      {"svid", request.vid},
                                      {"soid", request.oid},
                                      {"rgc", request.rgc},
                                      {"isrm", request.isrm},
                                      {"rnd", request.rnd},
                                      {"isc", request.isc},
                                      {"pmd", request.pmd},
                                      {"pst", request.pst},
                                      {"isfc", "0"},
                                      {"pmid", request.pmid},
                                      {"upmid", request.upmid}});
}

NetworkEntity constructValidateWholeReadBookRequest(const WholeReadBookRequest &request)
{
    return withToken("/V1/book/?&vw=nml&op=downloadbookvalid", {{"bid", request.bid},
                                                                {"svid", request.svid},
                                                                {"soid", request.soid},
                                                                {"isc", "true"},
                                                                {"rgc", "200"}});
}

NetworkEntity constructAccountBookMoneyRequest()
{
    return withToken("/v1/user/?vw=nml&op=getuseraccountinfo");
}

NetworkEntity constructPurchaseVIPInfoRequest()
{
    return anonymous("/V3/config/Default.ashx?&vw=nml&op=IOSPayConfig");
}

NetworkEntity constructIAPAuthWithRequest(const AppleOrderModel &order)
{
    NetworkEntity entity = withToken("/v1/trade/?vw=nml&pcid=13&op=appstroepay",
                                     {{"pwy", "APPSTORE内付"},
                                      {"transid", order.transactionIdentifier},
                                      {"prodid", order.productIdentifier}});
    entity.method = HttpMethod::Post;
    entity.bodyData = getParamsStrByDict({{"psn", unlessEmpty(order.base64Reception)}}).toUtf8();
    return entity;
}

NetworkEntity constructGetOnlineBookShelfWithRequest()
{
    return withToken("/v1/user/?vw=nml&op=getuseronlinebookshelfs");
}

NetworkEntity constructAddOnlineBookWithRequest(const AddOnlineBookRequest &request)
{
    const Parameters book{
        {"bkid", request.bkid}, {"bn", request.bn}, {"fm", request.fm}, {"obt", request.obt}};
    return withToken("/v1/user/?vw=nml&op=adduseronlinebookshelf&cp=cll",
                     withPosition(request, book));
}

NetworkEntity constructUpdateOnlineBookWithRequest(const UpdateOnlineBookRequest &request)
{
    return withToken("/v1/user/?vw=nml&op=updateuseronlinebookshelf",
                     withPosition(request, {{"bsid", request.bsid}}));
}

NetworkEntity constructDeleteOnlineBookWithRequest(const QString &entryId)
{
    return withToken("/v1/user/?vw=nml&op=deleteuseronlinebookshelf", {{"bsids", entryId}});
}

NetworkEntity constructThirdLoginWithRequest(const LoginAndRegisterRequest &request)
{
    return withDevice(signInPath, {{"imei", request.thirdType + '_' + request.thirdUserId},
                                   {"nn", unlessEmpty(request.nickName)},
                                   {"ic", unlessEmpty(request.imageUrl)},
                                   {"bth", unlessEmpty(request.bth)},
                                   {"sex", unlessEmpty(request.sex)}});
}

NetworkEntity constructTravellerRegisterWithRequest(const LoginAndRegisterRequest &request)
{
    return withDevice(signInPath, {{"imei", request.idfa.isEmpty() ? request.mac : request.idfa},
                                   {"mac", request.mac}});
}

NetworkEntity constructRegisterWithRequest(const LoginAndRegisterRequest &request)
{
    return withDevice(
        "/v1/user/?vw=nml&op=register",
        {{"un", request.userName}, {"pw", request.password}, {"eml", request.emailAddress}});
}

NetworkEntity constructUserLoginWithRequest(const LoginAndRegisterRequest &request)
{
    return withDevice(signInPath,
                      {{"lw", "ul"}, {"un", request.userName}, {"pw", request.password}});
}

NetworkEntity constructForgetPasswordRequest(const QString &userName)
{
    return anonymous("/v1/user/?vw=nml&op=forgetpassword", {{"un", userName}});
}

NetworkEntity constructChangePasswordRequest(const ChangePasswordRequest &request)
{
    return withToken("/v1/user/?vw=nml&op=changepassword",
                     {{"un", request.un}, {"opw", request.opw}, {"npw", request.npw}});
}

NetworkEntity constructGetUserInfoRequest()
{
    return withToken("/v1/user/?vw=nml&op=getuserinfo");
}

NetworkEntity constructUpDateUserInfoRequest(const UpdateUserInfoRequest &request)
{
    return withToken("/v1/user/?vw=nml&op=updateuserinfo",
                     {{"eml", request.email}, {"nn", request.nn}, {"ic", request.ic}});
}

NetworkEntity constructSubmitUserLabelsRequest(const UserLabelsRequest &request)
{
    return withToken("/v1/user/?vw=nml&op=submituserlabel",
                     {{"ch", always(request.labels)}, {"s", request.sex}});
}

NetworkEntity constructFeedBackUpRequest(const FeedBackRequest &request)
{
    return withToken("/v1/user/?vw=nml&op=summitusersuggest",
                     {{"usgt", request.usgt}, {"mob", request.mob}, {"qq", request.qq}});
}

NetworkEntity constructFeedBackDownRequest()
{
    return withToken("/v1/user/?vw=nml&op=getusersuggest");
}

NetworkEntity constructSummitwxRequest(const QString &actionId)
{
    return withToken("/v3/Promotion/?vw=nml&op=summitwx", {{"actionid", actionId}});
}

NetworkEntity constructNewlyGetUserSignWithRequest()
{
    return withToken("/v3/Promotion/?vw=nml&op=GetUserSign");
}

NetworkEntity constructNewlyUserSignWithRequest()
{
    return withToken("/v3/Promotion/?vw=nml&op=summitUsersign");
}

NetworkEntity constructGetNewUserTaskWithRequest()
{
    return withToken("/v3/Promotion/?vw=nml&op=summitusertask", {{"taskid", "1"}, {"taskst", "4"}});
}

NetworkEntity constructGetTaskStateWithRequest()
{
    return withToken("/v3/Promotion/?vw=nml&op=getusertask");
}

} // namespace ql::NetworkConstructor
