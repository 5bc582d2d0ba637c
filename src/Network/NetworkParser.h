#pragma once

#include "Network/Records/Results.h"

/// Turns the content server's answers into results with their records. Any bytes are safe: a
/// member of an unexpected type counts as missing.
namespace ql::NetworkParser {

/// The check that every parser starts with. It posts KUserTokenOverdue when the answer says so.
void parserBaseWithDataWithNetworkResult(const QByteArray &body, NetworkResult &result);

ObjectResult parserSimpleData(const QByteArray &body);

// Books and chapters.

ListResult<Chapter> parserGetBookVolumeListData(const QByteArray &body);
RecordResult<Book> parserGetBookInfoData(const QByteArray &body);
ListResult<Book> parserGetDetailBookListData(const QByteArray &body);
ListResult<Book> parserGetRecommentdBooksData(const QByteArray &body);
TextResult parserGetChapterAddressData(const QByteArray &body);
ListResult<Adv> parserGetAdsData(const QByteArray &body);

// Search.

ListResult<Hotbook> parserGetHotbooksData(const QByteArray &body);
TextListResult parserSearchkeylistData(const QByteArray &body);

// Payment.

ChapterAccessResult parserGetVolumePaymentInfoData(const QByteArray &body);
ChapterAccessResult parserGetBatchVolumePaymentInfoData(const QByteArray &body);
ListResult<Chapter> parserBuyChaptersData(const QByteArray &body);
RecordResult<PaymentInfo> parserGetValidateWholeReadBookData(const QByteArray &body);
ContentResult parserCommonContentData(const QByteArray &body);
ContentResult parserPurchaseVIPInfoData(const QByteArray &body);
NetworkResult parserIAPAuthData(const QByteArray &body);

// The online shelf.

ListResult<OnlineBookInfo> parserGetOnlineBookShelfData(const QByteArray &body);
TextResult parserAddOnlineBookData(const QByteArray &body);
NetworkResult parserUpdateOnlineBookData(const QByteArray &body);
NetworkResult parserDeleteOnlineBookData(const QByteArray &body);

// Accounts.

RecordResult<User> parserThirdLoginData(const QByteArray &body);
RecordResult<User> parserRegisterData(const QByteArray &body);
RecordResult<User> parserUserLoginData(const QByteArray &body);
TextResult parserForgetPasswordData(const QByteArray &body);
NetworkResult parserChangePasswordData(const QByteArray &body);
RecordResult<User> parserGetUserInfoData(const QByteArray &body);
NetworkResult parserUpDateUserInfoData(const QByteArray &body);
NetworkResult parserSubmitUserLabelsData(const QByteArray &body);
NetworkResult parserFeedBackUpData(const QByteArray &body);
ListResult<FeedBackInfo> parserFeedBackDownData(const QByteArray &body);

// Rewards.

ContentResult parserSummitwxData(const QByteArray &body);
ObjectResult parserNewlyGetUserSignData(const QByteArray &body);
ObjectResult parserNewlyUserSignData(const QByteArray &body);
ObjectResult parserGetNewUserTaskData(const QByteArray &body);

} // namespace ql::NetworkParser
