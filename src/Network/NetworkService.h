#pragma once

#include "Network/NetworkEntity.h"
#include "Network/NetworkError.h"
#include "Network/Records/Requests.h"
#include "Network/Records/Results.h"

#include <functional>

namespace ql {

class AppleOrderModel;
class HttpSession;
enum class AdvType;

/// The client of the content server, for the main thread. Each operation takes plain, unescaped
/// values and calls its completion once, unless that is null: with an error and an empty result
/// when no answer came, else without an error, whether or not the server accepted. So
/// `result.isSucceed` alone tells success. Wrap a completion that needs its owner in whileAlive().
namespace NetworkService {

template<typename Result>
using Completion = std::function<void(const NetworkError &error, const Result &result)>;

HttpSession &sharedEphemeralSession();

/// The completion of each request under way gets TransportError::Cancelled.
void cancelAllTasks();

/// Gives the body whatever the HTTP status. In the mock mode it may call back before it returns.
void sendRequestWithEntityCompletionBlcok(const NetworkEntity &entity,
                                          Completion<QByteArray> completion);

/// Calls back at once with one of the mock mode's bodies.
void constructAndReturnMockupData(const Completion<QByteArray> &completion);

// Books and chapters.

void getBookVolumeListWithRequestCompletionBlcok(const BookVolumeListRequest &request,
                                                 Completion<ListResult<Chapter>> completion);
/// Every entry is sent; "bid" names the book.
void getBookInfoWithRequestCompletionBlcok(const NetworkEntity::Parameters &parameters,
                                           Completion<RecordResult<Book>> completion);
void getDetailBookListWithRequestCompletionBlock(const QStringList &bookIds,
                                                 Completion<ListResult<Book>> completion);
/// Each call asks for the next of four pages of the list.
void getRecommendBooksWithRequestCompletionBlcok(const QString &listCode,
                                                 Completion<ListResult<Book>> completion);
/// The address from which an obtained chapter can be downloaded.
void getChapterAddressWithRequestCompletionBlock(const ChapterAddressRequest &request,
                                                 Completion<TextResult> completion);
/// Shelf and pop-up ads are also stored for the user.
void getAdsWithRequestCompletionBlock(const QList<AdvType> &types,
                                      Completion<ListResult<Adv>> completion);

// Search.

void getHotbooksWithRequestCompletionBlcok(Completion<ListResult<Hotbook>> completion);
void searchkeylistRequestCompletionBlock(const QString &searchKey,
                                         Completion<TextListResult> completion);

// Payment.

void getVolumePaymentInfoWithRequestCompletionBlcok(const VolumePaymentInfoRequest &request,
                                                    Completion<ChapterAccessResult> completion);
void getBatchVolumePaymentInfoWithRequestCompletionBlcok(
    const VolumePaymentInfoRequest &request, Completion<ChapterAccessResult> completion);
void buyChaptersWithRequestCompletionBlcok(const BuyChaptersRequest &request,
                                           Completion<ListResult<Chapter>> completion);
void validateWholeReadBookDownloadWithRequestCompletionBlock(
    const WholeReadBookRequest &request, Completion<RecordResult<PaymentInfo>> completion);
void getAccountBookMoneyWithRequestCompletionBlcok(Completion<ContentResult> completion);
/// The products of the in-app store.
void getPurchaseVIPInfoWithRequestCompletionBlcok(Completion<ContentResult> completion);
/// Hands in a receipt.
void iAPAuthWithRequestCompletionBlcok(const AppleOrderModel &order,
                                       Completion<NetworkResult> completion);

// The online shelf.

void getOnlineBookShelfWithRequestCompletionBlcok(
    Completion<ListResult<OnlineBookInfo>> completion);
/// The model is the entry's id.
void addOnlineBookWithRequestCompletionBlcok(const AddOnlineBookRequest &request,
                                             Completion<TextResult> completion);
void updateOnlineBookWithRequestCompletionBlcok(const UpdateOnlineBookRequest &request,
                                                Completion<NetworkResult> completion);
void deleteOnlineBookWithRequestCompletionBlcok(const QString &entryId,
                                                Completion<NetworkResult> completion);

// Accounts.

/// Unlike the other sign-ins, this gives a user also when no token came with it.
void thirdLoginWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                          Completion<RecordResult<User>> completion);
void visitorLoginWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                            Completion<RecordResult<User>> completion);
void registerWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                        Completion<RecordResult<User>> completion);
void userLoginWithRequestCompletionBlcok(const LoginAndRegisterRequest &request,
                                         Completion<RecordResult<User>> completion);
/// The model is the e-mail address that was written to.
void forgetPasswordWithRequestCompletionBlcok(const QString &userName,
                                              Completion<TextResult> completion);
void changePasswordWithRequestCompletionBlcok(const ChangePasswordRequest &request,
                                              Completion<NetworkResult> completion);
void getUserinfoWithRequestCompletionBlcok(Completion<RecordResult<User>> completion);
void upDateUserInfoWithRequestCompletionBlcok(const UpdateUserInfoRequest &request,
                                              Completion<NetworkResult> completion);
void submitUserLabelsWithRequestCompletionBlcok(const UserLabelsRequest &request,
                                                Completion<NetworkResult> completion);
void feedBackUpWithRequestCompletionBlcok(const FeedBackRequest &request,
                                          Completion<NetworkResult> completion);
void feedBackDownWithRequestCompletionBlcok(Completion<ListResult<FeedBackInfo>> completion);

// Rewards.

/// Reports a share.
void summitwxRequestCompletionBlock(const QString &actionId, Completion<ContentResult> completion);
/// The state of the daily sign-in.
void newlyGetUserSignWithRequestCompletionBlock(Completion<ObjectResult> completion);
/// Signs for today.
void newlyUserSignWithRequestCompletionBlock(Completion<ObjectResult> completion);
/// Claims the new user's gift.
void getNewUserTaskWithRequestCompletionBlock(Completion<ObjectResult> completion);
void getUserTaskStateWithCompletionBlock(Completion<ObjectResult> completion);

} // namespace NetworkService

} // namespace ql
