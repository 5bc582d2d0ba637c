#pragma once

#include "Network/NetworkEntity.h"
#include "Network/NetworkError.h"
#include "Partners/WoRead/WoReadRequest.h"

#include <QJsonObject>

#include <functional>

// The WoRead service's signed JSON interface. Each call carries a timestamp, the key version and a
// passcode made with the application secret, and the token that the service issued for the client
// id and the signed-in account. Completions run on the main thread.
namespace ql::WoReadNetworkService {

/// The answer is null for a body that is not a JSON object.
using Completion = std::function<void(const NetworkError &error, const QJsonObject &answer)>;

enum class WoReadPath { AccessToken, ChapterList, BookInformation, ChapterText, BindState };

/// The service's answer codes.
inline constexpr QLatin1String kSucceeded("0000");
inline constexpr QLatin1String kRefused("9999");
inline constexpr QLatin1String kTokenExpired("1002");
inline constexpr QLatin1String kPhoneNotBound("1004");
inline constexpr QLatin1String kChapterNotBought("1008");
/// The error of a call for which no token could be had.
inline constexpr qint64 kNoAccessToken = 15914;
/// The error of a book that the service has withdrawn.
inline constexpr qint64 kBookWithdrawn = 6012;

/// Off while the application secret or the host is not set.
bool isAvailable();

/// The address of an operation, ready for its parameters.
QString addressOf(WoReadPath path);

/// Makes sure that the signed-in account has a token for the request's client id, then sends.
/// Never given the token's own address: for that it sends nothing and never answers.
void doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(const QString &address,
                                                                   const WoReadRequest &request,
                                                                   Completion completion);

/// Sends as it stands. An expired token is renewed once and the call repeated, but never for the
/// token's own call; a second such answer goes to the completion as error 9999.
void doWoReadNetworkWithUrlWithRequestCompletionBlcok(const QString &address,
                                                      const WoReadRequest &request,
                                                      Completion completion);

NetworkEntity networkEntityFromRequestWithUrl(const WoReadRequest &request, const QString &address);
NetworkEntity networkEntityContainingBaseParamsWithClientId(const QString &clientId);

/// Fetches a token for the signed-in account and keeps it in that account's record, unless
/// another account has signed in by the time it comes. With nobody signed in nothing is sent.
void getAccessTokenWithClientIdWithChannelIdWithBlock(const QString &clientId,
                                                      const QString &channelId,
                                                      std::function<void(bool succeeded)> block);

/// The token that the signed-in account holds for the client id; null without one.
QString storedAccessToken(const QString &clientId);

} // namespace ql::WoReadNetworkService

// The addresses of the service's own pages, for binding a phone and ordering a chapter.
namespace ql::WoReadNetworkDefine {

QString woReadWebBindPhoneUrlWithWoReadRequestIsBind(const WoReadRequest &request, bool isBind);
QString woReadWebBuyBookWebUrlWithReadRequest(const WoReadRequest &request);

/// timestamp, keyversion and passcode for the request's client id.
NetworkEntity::Parameters baseParamsForRequest(const WoReadRequest &request);
void convertToParamsFromRequest(NetworkEntity::Parameters &parameters,
                                const WoReadRequest &request);
QString urlFromBaseUrlParams(const QString &baseUrl, const NetworkEntity::Parameters &parameters);

} // namespace ql::WoReadNetworkDefine
