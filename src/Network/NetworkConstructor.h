#pragma once

#include "Network/NetworkEntity.h"
#include "Network/Records/Requests.h"

#include <QStringList>

namespace ql {

class AppleOrderModel;
enum class AdvType;

/// Builds the request of each operation of the content server. Values come in as plain text and
/// are escaped here, once, as the address or the body is written.
namespace NetworkConstructor {

/// Adds the parameters that every request carries.
void fillBaseParams(NetworkEntity &entity);

/// Appends the entity's parameters to the query of its address.
void encodeAndfillBody(NetworkEntity &entity);

/// "key=value&key=value", escaped, without the entries whose value is null.
QString getParamsStrByDict(const NetworkEntity::Parameters &parameters);

// Books and chapters.

NetworkEntity constructGetBookVolumeListWithRequest(const BookVolumeListRequest &request);
NetworkEntity constructGetBookInfoWithRequest(const NetworkEntity::Parameters &parameters);
NetworkEntity constructGetDetailBookListWithRequest(const QStringList &bookIds);
NetworkEntity constructGetRecommendBooksWithRequest(const QString &listCode);
NetworkEntity constructGetChapterAddressWithRequest(const ChapterAddressRequest &request);
NetworkEntity constructGetAdsWithRequest(const QList<AdvType> &types);

// Search.

NetworkEntity constructGetHotbooksRequest();
NetworkEntity constructSearchkeylistRequest(const QString &searchKey);

// Payment.

NetworkEntity constructGetVolumePaymentInfoWithRequest(const VolumePaymentInfoRequest &request);
NetworkEntity
constructGetBatchVolumePaymentInfoWithRequest(const VolumePaymentInfoRequest &request);
NetworkEntity constructBuyChaptersWithRequest(const BuyChaptersRequest &request);
NetworkEntity constructValidateWholeReadBookRequest(const WholeReadBookRequest &request);
NetworkEntity constructAccountBookMoneyRequest();
NetworkEntity constructPurchaseVIPInfoRequest();
NetworkEntity constructIAPAuthWithRequest(const AppleOrderModel &order);

// The online shelf.

NetworkEntity constructGetOnlineBookShelfWithRequest();
NetworkEntity constructAddOnlineBookWithRequest(const AddOnlineBookRequest &request);
NetworkEntity constructUpdateOnlineBookWithRequest(const UpdateOnlineBookRequest &request);
NetworkEntity constructDeleteOnlineBookWithRequest(const QString &entryId);

// Accounts.

NetworkEntity constructThirdLoginWithRequest(const LoginAndRegisterRequest &request);
NetworkEntity constructTravellerRegisterWithRequest(const LoginAndRegisterRequest &request);
NetworkEntity constructRegisterWithRequest(const LoginAndRegisterRequest &request);
NetworkEntity constructUserLoginWithRequest(const LoginAndRegisterRequest &request);
NetworkEntity constructForgetPasswordRequest(const QString &userName);
NetworkEntity constructChangePasswordRequest(const ChangePasswordRequest &request);
NetworkEntity constructGetUserInfoRequest();
NetworkEntity constructUpDateUserInfoRequest(const UpdateUserInfoRequest &request);
NetworkEntity constructSubmitUserLabelsRequest(const UserLabelsRequest &request);
NetworkEntity constructFeedBackUpRequest(const FeedBackRequest &request);
NetworkEntity constructFeedBackDownRequest();

// Rewards.

NetworkEntity constructSummitwxRequest(const QString &actionId);
NetworkEntity constructNewlyGetUserSignWithRequest();
NetworkEntity constructNewlyUserSignWithRequest();
NetworkEntity constructGetNewUserTaskWithRequest();
NetworkEntity constructGetTaskStateWithRequest();

} // namespace NetworkConstructor

} // namespace ql
