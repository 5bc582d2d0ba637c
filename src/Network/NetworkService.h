#pragma once

#include "Network/NetworkEntity.h"
#include "Network/NetworkError.h"
#include "Network/Records/Requests.h"
#include "Network/Records/Results.h"
#include "Network/ServerOperation.h"

namespace ql {

class AppleOrderModel;
class HttpSession;
enum class AdvType;

/// The client of the content server, for the main thread. Each operation takes plain, unescaped
/// values and calls its completion once, unless that is null: with an error and an empty result
/// when no answer came, else without an error, whether or not the server accepted. So
/// `result.isSucceed` alone tells success, and `result.verdict()` the three endings apart. Wrap a
/// completion that needs its owner in whileAlive(). Each operation is an entry of the catalogue in
/// NetworkOperations.cpp.
namespace NetworkService {

template<typename Request, typename Model>
using Operation = const ServerOperation<Request, Model>;

HttpSession &sharedEphemeralSession();

/// The completion of each request under way gets TransportError::Cancelled.
void cancelAllTasks();

/// Gives the body whatever the HTTP status, never before it returns.
void sendRequestWithEntityCompletionBlcok(const NetworkEntity &entity,
                                          Completion<QByteArray> completion);

// Books and chapters.

extern Operation<BookVolumeListRequest, Records<const Chapter>>
    getBookVolumeListWithRequestCompletionBlcok;
/// Every entry is sent; "bid" names the book.
extern Operation<NetworkEntity::Parameters, std::shared_ptr<Book>>
    getBookInfoWithRequestCompletionBlcok;
extern Operation<QStringList, Records<Book>> getDetailBookListWithRequestCompletionBlock;
/// Each call asks for the next of four pages of the list.
extern Operation<QString, Records<Book>> getRecommendBooksWithRequestCompletionBlcok;
/// The address from which an obtained chapter can be downloaded.
extern Operation<ChapterAddressRequest, QString> getChapterAddressWithRequestCompletionBlock;
/// Shelf and pop-up ads are also stored for the user.
extern Operation<QList<AdvType>, Records<Adv>> getAdsWithRequestCompletionBlock;

// Search.

extern Operation<NoRequest, Records<Hotbook>> getHotbooksWithRequestCompletionBlcok;
extern Operation<QString, QStringList> searchkeylistRequestCompletionBlock;

// Payment.

extern Operation<VolumePaymentInfoRequest, ChapterAccess>
    getVolumePaymentInfoWithRequestCompletionBlcok;
extern Operation<VolumePaymentInfoRequest, ChapterAccess>
    getBatchVolumePaymentInfoWithRequestCompletionBlcok;
extern Operation<BuyChaptersRequest, ChapterPurchaseAnswer> buyChaptersWithRequestCompletionBlcok;
extern Operation<WholeReadBookRequest, std::shared_ptr<PaymentInfo>>
    validateWholeReadBookDownloadWithRequestCompletionBlock;
extern Operation<NoRequest, QJsonValue> getAccountBookMoneyWithRequestCompletionBlcok;
/// The products of the in-app store.
extern Operation<NoRequest, QJsonValue> getPurchaseVIPInfoWithRequestCompletionBlcok;
/// Hands in a receipt.
extern Operation<AppleOrderModel, void> iAPAuthWithRequestCompletionBlcok;

// The online shelf.

extern Operation<NoRequest, Records<OnlineBookInfo>> getOnlineBookShelfWithRequestCompletionBlcok;
/// The model is the entry's id.
extern Operation<AddOnlineBookRequest, QString> addOnlineBookWithRequestCompletionBlcok;
extern Operation<UpdateOnlineBookRequest, void> updateOnlineBookWithRequestCompletionBlcok;
/// Takes the entry's id.
extern Operation<QString, void> deleteOnlineBookWithRequestCompletionBlcok;

// Accounts.

/// Sign-ins and registering give a user only with a token, but for the social sign-in, the first.
extern Operation<LoginAndRegisterRequest, std::shared_ptr<User>>
    thirdLoginWithRequestCompletionBlcok, visitorLoginWithRequestCompletionBlcok,
    registerWithRequestCompletionBlcok, userLoginWithRequestCompletionBlcok;
/// Takes the user name; the model is the e-mail address that was written to.
extern Operation<QString, QString> forgetPasswordWithRequestCompletionBlcok;
extern Operation<ChangePasswordRequest, void> changePasswordWithRequestCompletionBlcok;
extern Operation<NoRequest, std::shared_ptr<User>> getUserinfoWithRequestCompletionBlcok;
extern Operation<UpdateUserInfoRequest, void> upDateUserInfoWithRequestCompletionBlcok;
extern Operation<UserLabelsRequest, void> submitUserLabelsWithRequestCompletionBlcok;
extern Operation<FeedBackRequest, void> feedBackUpWithRequestCompletionBlcok;
extern Operation<NoRequest, Records<FeedBackInfo>> feedBackDownWithRequestCompletionBlcok;

// Rewards.

/// Reports a share; takes the action's id.
extern Operation<QString, QJsonValue> summitwxRequestCompletionBlock;
/// The state of the daily sign-in, signing for today, claiming the new user's gift, and the state
/// of the user's tasks.
extern Operation<NoRequest, QJsonObject> newlyGetUserSignWithRequestCompletionBlock,
    newlyUserSignWithRequestCompletionBlock, getNewUserTaskWithRequestCompletionBlock,
    getUserTaskStateWithCompletionBlock;

} // namespace NetworkService

} // namespace ql
