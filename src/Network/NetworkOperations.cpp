// The operations of NetworkService: each is a constructor, the sender and a parser.

#include "Network/NetworkService.h"

#include "Foundation/Text/SecretMasking.h"
#include "Network/NetworkConstructor.h"
#include "Network/NetworkParser.h"

namespace ql::NetworkService {

using namespace NetworkConstructor;
using namespace NetworkParser;

namespace {

constexpr std::chrono::seconds receiptTimeout(30);

/// Whether the result tells the address of its request.
enum class Address { Omitted, Reported };

template<typename Result>
void perform(const NetworkEntity &entity, Result (*parse)(const QByteArray &),
             const Completion<Result> &completion, Address address = Address::Omitted)
{
    const QString url = address == Address::Reported ? maskSecrets(entity.url) : QString();
    sendRequestWithEntityCompletionBlcok(
        entity, [parse, completion, url](const NetworkError &error, const QByteArray &body) {
            Result result;
            if (!error)
                result = parse(body);
            // Also after a failure, which is when the log wants it most.
            result.requestUrl = url;
            if (completion)
                completion(error, result);
        });
}

} // namespace

void getBookVolumeListWithRequestCompletionBlcok(const BookVolumeListRequest &request,
                                                 Completion<ListResult<Chapter>> completion)
{
    perform(constructGetBookVolumeListWithRequest(request), parserGetBookVolumeListData, completion,
            Address::Reported);
}

void getBookInfoWithRequestCompletionBlcok(const NetworkEntity::Parameters &parameters,
                                           Completion<RecordResult<Book>> completion)
{
    perform(constructGetBookInfoWithRequest(parameters), parserGetBookInfoData, completion);
}

void getDetailBookListWithRequestCompletionBlock(const QStringList &bookIds,
                                                 Completion<ListResult<Book>> completion)
{
    perform(constructGetDetailBookListWithRequest(bookIds), parserGetDetailBookListData,
            completion);
}

void getRecommendBooksWithRequestCompletionBlcok(const QString &listCode,
                                                 Completion<ListResult<Book>> completion)
{
    perform(constructGetRecommendBooksWithRequest(listCode), parserGetRecommentdBooksData,
            completion);
}

void getChapterAddressWithRequestCompletionBlock(const ChapterAddressRequest &request,
                                                 Completion<TextResult> completion)
{
    perform(constructGetChapterAddressWithRequest(request), parserGetChapterAddressData, completion,
            Address::Reported);
}

void getAdsWithRequestCompletionBlock(const QList<AdvType> &types,
                                      Completion<ListResult<Adv>> completion)
{
    perform(constructGetAdsWithRequest(types), parserGetAdsData, completion);
}

void getHotbooksWithRequestCompletionBlcok(Completion<ListResult<Hotbook>> completion)
{
    perform(constructGetHotbooksRequest(), parserGetHotbooksData, completion);
}

void searchkeylistRequestCompletionBlock(const QString &searchKey,
                                         Completion<TextListResult> completion)
{
    perform(constructSearchkeylistRequest(searchKey), parserSearchkeylistData, completion);
}

void getVolumePaymentInfoWithRequestCompletionBlcok(const VolumePaymentInfoRequest &request,
                                                    Completion<ChapterAccessResult> completion)
{
    perform(constructGetVolumePaymentInfoWithRequest(request), parserGetVolumePaymentInfoData,
            completion, Address::Reported);
}

void getBatchVolumePaymentInfoWithRequestCompletionBlcok(const VolumePaymentInfoRequest &request,
                                                         Completion<ChapterAccessResult> completion)
{
    perform(constructGetBatchVolumePaymentInfoWithRequest(request),
            parserGetBatchVolumePaymentInfoData, completion, Address::Reported);
}

void buyChaptersWithRequestCompletionBlcok(const BuyChaptersRequest &request,
                                           Completion<ListResult<Chapter>> completion)
{
    perform(constructBuyChaptersWithRequest(request), parserBuyChaptersData, completion);
}

void validateWholeReadBookDownloadWithRequestCompletionBlock(
    const WholeReadBookRequest &request, Completion<RecordResult<PaymentInfo>> completion)
{
    perform(constructValidateWholeReadBookRequest(request), parserGetValidateWholeReadBookData,
            completion);
}

void getAccountBookMoneyWithRequestCompletionBlcok(Completion<ContentResult> completion)
{
    perform(constructAccountBookMoneyRequest(), parserCommonContentData, completion);
}

void getPurchaseVIPInfoWithRequestCompletionBlcok(Completion<ContentResult> completion)
{
    perform(constructPurchaseVIPInfoRequest(), parserPurchaseVIPInfoData, completion);
}

void iAPAuthWithRequestCompletionBlcok(const AppleOrderModel &order,
                                       Completion<NetworkResult> completion)
{
    NetworkEntity entity = constructIAPAuthWithRequest(order);
    entity.timeout = receiptTimeout;
    perform(entity, parserIAPAuthData, completion);
}

void getOnlineBookShelfWithRequestCompletionBlcok(Completion<ListResult<OnlineBookInfo>> completion)
{
    perform(constructGetOnlineBookShelfWithRequest(), parserGetOnlineBookShelfData, completion);
}

void addOnlineBookWithRequestCompletionBlcok(const AddOnlineBookRequest &request,
                                             Completion<TextResult> completion)
{
    perform(constructAddOnlineBookWithRequest(request), parserAddOnlineBookData, completion);
}

void updateOnlineBookWithRequestCompletionBlcok(const UpdateOnlineBookRequest &request,
                                                Completion<NetworkResult> completion)
{
    perform(constructUpdateOnlineBookWithRequest(request), parserUpdateOnlineBookData, completion);
}

void deleteOnlineBookWithRequestCompletionBlcok(const QString &entryId,
                                                Completion<NetworkResult> completion)
{
    perform(constructDeleteOnlineBookWithRequest(entryId), parserDeleteOnlineBookData, completion);
}

void thirdLoginWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                          Completion<RecordResult<User>> completion)
{
    perform(constructThirdLoginWithRequest(request), parserThirdLoginData, completion,
            Address::Reported);
}

void visitorLoginWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                            Completion<RecordResult<User>> completion)
{
    perform(constructTravellerRegisterWithRequest(request), parserRegisterData, completion,
            Address::Reported);
}

void registerWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                        Completion<RecordResult<User>> completion)
{
    perform(constructRegisterWithRequest(request), parserRegisterData, completion,
            Address::Reported);
}

void userLoginWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                         Completion<RecordResult<User>> completion)
{
    perform(constructUserLoginWithRequest(request), parserUserLoginData, completion,
            Address::Reported);
}

void forgetPasswordWithRequestCompletionBlcok(const QString &userName,
                                              Completion<TextResult> completion)
{
    perform(constructForgetPasswordRequest(userName), parserForgetPasswordData, completion);
}

void changePasswordWithRequestCompletionBlcok(const ChangePasswordRequest &request,
                                              Completion<NetworkResult> completion)
{
    perform(constructChangePasswordRequest(request), parserChangePasswordData, completion);
}

void getUserinfoWithRequestCompletionBlcok(Completion<RecordResult<User>> completion)
{
    perform(constructGetUserInfoRequest(), parserGetUserInfoData, completion);
}

void upDateUserInfoWithRequestCompletionBlcok(const UpdateUserInfoRequest &request,
                                              Completion<NetworkResult> completion)
{
    perform(constructUpDateUserInfoRequest(request), parserUpDateUserInfoData, completion);
}

void submitUserLabelsWithRequestCompletionBlcok(const UserLabelsRequest &request,
                                                Completion<NetworkResult> completion)
{
    perform(constructSubmitUserLabelsRequest(request), parserSubmitUserLabelsData, completion);
}

void feedBackUpWithRequestCompletionBlcok(const FeedBackRequest &request,
                                          Completion<NetworkResult> completion)
{
    perform(constructFeedBackUpRequest(request), parserFeedBackUpData, completion);
}

void feedBackDownWithRequestCompletionBlcok(Completion<ListResult<FeedBackInfo>> completion)
{
    perform(constructFeedBackDownRequest(), parserFeedBackDownData, completion);
}

void summitwxRequestCompletionBlock(const QString &actionId, Completion<ContentResult> completion)
{
    perform(constructSummitwxRequest(actionId), parserSummitwxData, completion);
}

void newlyGetUserSignWithRequestCompletionBlock(Completion<ObjectResult> completion)
{
    perform(constructNewlyGetUserSignWithRequest(), parserNewlyGetUserSignData, completion);
}

void newlyUserSignWithRequestCompletionBlock(Completion<ObjectResult> completion)
{
    perform(constructNewlyUserSignWithRequest(), parserNewlyUserSignData, completion);
}

void getNewUserTaskWithRequestCompletionBlock(Completion<ObjectResult> completion)
{
    perform(constructGetNewUserTaskWithRequest(), parserGetNewUserTaskData, completion);
}

void getUserTaskStateWithCompletionBlock(Completion<ObjectResult> completion)
{
    perform(constructGetTaskStateWithRequest(), parserGetNewUserTaskData, completion);
}

} // namespace ql::NetworkService
