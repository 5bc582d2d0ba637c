/*
 * Sends signed GET requests to the WoRead service and keeps one access token per client number
 * with the signed-in user. A call first makes sure a token is stored, then goes through send,
 * which builds the address and passes the body to answer. There a success or an error goes to the
 * completion, while an expired token is renewed and the call repeated once. Token requests use the
 * same send but may not renew in turn. The closing part turns requests into parameters, passcodes
 * and the addresses of the binding and ordering pages.
 */
#include "Partners/WoRead/WoReadNetworkService.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/UserConfig.h"
#include "Foundation/Text/Strings.h"
#include "Network/NonQLNetworkService.h"
#include "Partners/PartnerAddresses.h"
#include "Platform/Core/Clock.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

namespace ql {

namespace {

// Sent as a parameter and also digested into the passcode, so both uses must take the same value.
constexpr QLatin1String keyVersion("1");
/// The number that every operation's path ends with.
constexpr int pathVersion = 11;
// Fourteen digits without separators: a time of 7:08:09 ends in 070809.
constexpr QLatin1String timestampFormat("yyyyMMddHHmmss");

QString host()
{
    return Config::serviceHost("woReadHost", Config::LocalService::WoRead);
}

/// Issued by the service. Only digested into the passcode, never sent.
QString secret()
{
    return Config::text("woReadSecret");
}

} // namespace

} // namespace ql

namespace ql::WoReadNetworkService {

namespace {

QString pathOf(WoReadPath path)
{
    switch (path) {
    case WoReadPath::AccessToken:
        return "/rest/apiread/user/container";
    case WoReadPath::ChapterList:
        return "/rest/apiread/cnt/chapters";
    case WoReadPath::BookInformation:
        return "/rest/apiread/cnt/contentinfo";
    case WoReadPath::ChapterText:
        return "/rest/apiread/cnt/contenttext";
    case WoReadPath::BindState:
        return "/rest/apiread/user/bindstate";
    }
    return {};
}

// Compares the whole address, with path version and question mark, so it recognises only what
// addressOf builds.
bool isTokenAddress(const QString &address)
{
    return address == addressOf(WoReadPath::AccessToken);
}

/// Whether an expired token may still be renewed for this call.
enum class Renewal { Allowed, Spent };

void send(const QString &address, const WoReadRequest &request, Renewal renewal,
          Completion completion);

// The service sends its code as text. It becomes a number here so that callers can compare it, as
// the reader does with kBookWithdrawn.
NetworkError errorOfAnswer(const QJsonObject &answer)
{
    return PXNetworkError::errorWithErrorCodeWithErrorMessage(
        answer["code"].toString().toLongLong(), answer["message"].toString());
}

// A body that is not a JSON object gives an empty object. It has no code, so answer passes it on
// without an error, and callers must test for an empty answer themselves.
QJsonObject objectOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

void answer(const QString &address, const WoReadRequest &request, Renewal renewal,
            const QJsonObject &body, const Completion &completion)
{
    const QString code = body["code"].toString();
    if (code.isEmpty() || code == kSucceeded) {
        completion({}, body);
        return;
    }
    const bool isExpired = code == kRefused && body["innercode"].toString() == kTokenExpired;
    // The renewal is spent on the repeated call: if the new token is refused as expired too, that
    // second answer is reported as an error and no loop arises. If no token can be had, the caller
    // gets the first refusal.
    if (isExpired && renewal == Renewal::Allowed && !isTokenAddress(address)) {
        getAccessTokenWithClientIdWithChannelIdWithBlock(
            request.clientid.value_or(QString()), request.channelid.value_or(QString()),
            [address, request, body, completion](bool succeeded) {
                if (succeeded)
                    send(address, request, Renewal::Spent, completion);
                else
                    completion(errorOfAnswer(body), body);
            });
        return;
    }
    const NetworkError error = errorOfAnswer(body);
    if (UserConfig::sharedInstance().isAlertNetworkError())
        ViewUtils::showErrorTip(error);
    completion(error, body);
}

void send(const QString &address, const WoReadRequest &request, Renewal renewal,
          Completion completion)
{
    NonQLNetworkService::sendRequestWithEntityCompletionBlcok(
        networkEntityFromRequestWithUrl(request, address),
        [address, request, renewal, completion = std::move(completion)](const NetworkError &error,
                                                                        const QByteArray &body) {
            // With nobody to tell, the answer is dropped before it is examined, so an expired
            // token is not renewed either.
            if (!completion)
                return;
            if (error)
                completion(error, {});
            else
                answer(address, request, renewal, objectOf(body), completion);
        });
}

void storeToken(const UserPtr &user, const QString &clientId, const QString &token)
{
    // The list is changed as a copy and put back whole before the user is cached. Replacing the
    // entry that has the same client number keeps one token per client.
    QList<WoReadAccount> accounts = user->woReadAccounts;
    const auto held = std::find_if(accounts.begin(), accounts.end(),
                                   [&](const WoReadAccount &a) { return a.clientId == clientId; });
    if (held != accounts.end()) {
        held->accessToken = token;
    } else {
        WoReadAccount account;
        account.clientId = clientId;
        account.accessToken = token;
        accounts.append(account);
    }
    user->woReadAccounts = accounts;
    UserManager2::cacheUser(user);
}

} // namespace

bool isAvailable()
{
    // Every address starts with the host and every passcode needs the secret, so one without the
    // other is of no use.
    return !host().isEmpty() && !secret().isEmpty();
}

QString addressOf(WoReadPath path)
{
    // BookInformation gives the host followed by /rest/apiread/cnt/contentinfo/11? and the closing
    // question mark lets urlFromBaseUrlParams append the parameters directly.
    return QString("%1%2/%3?").arg(host(), pathOf(path)).arg(pathVersion);
}

void doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(const QString &address,
                                                                   const WoReadRequest &request,
                                                                   Completion completion)
{
    if (isTokenAddress(address))
        return;
    const QString clientId = request.clientid.value_or(QString());
    // Only the presence of a token is checked. Whether it has expired shows in the service's
    // answer, which send then deals with.
    if (!storedAccessToken(clientId).isEmpty()) {
        doWoReadNetworkWithUrlWithRequestCompletionBlcok(address, request, std::move(completion));
        return;
    }
    getAccessTokenWithClientIdWithChannelIdWithBlock(
        clientId, request.channelid.value_or(QString()),
        [address, request, completion = std::move(completion)](bool succeeded) {
            if (succeeded) {
                doWoReadNetworkWithUrlWithRequestCompletionBlcok(address, request, completion);
            } else if (completion) {
                completion(PXNetworkError::errorWithErrorCodeWithErrorMessage(
                               kNoAccessToken, "获取access token失败"),
                           {});
            }
        });
}

void doWoReadNetworkWithUrlWithRequestCompletionBlcok(const QString &address,
                                                      const WoReadRequest &request,
                                                      Completion completion)
{
    send(address, request, Renewal::Allowed, std::move(completion));
}

NetworkEntity networkEntityContainingBaseParamsWithClientId(const QString &clientId)
{
    WoReadRequest request;
    request.clientid = clientId;
    return NetworkEntity{.parameters = WoReadNetworkDefine::baseParamsForRequest(request)};
}

NetworkEntity networkEntityFromRequestWithUrl(const WoReadRequest &request, const QString &address)
{
    const QString clientId = request.clientid.value_or(QString());
    NetworkEntity entity = networkEntityContainingBaseParamsWithClientId(clientId);
    if (!isTokenAddress(address)) {
        // The token is looked up each time an entity is built, so a call repeated after a renewal
        // picks up the new one without any change to its request.
        if (const QString token = storedAccessToken(clientId); !token.isEmpty())
            entity.parameters["access_token"] = token;
    }
    entity.method = HttpMethod::Get;
    // Written after the base parameters and the token, so a field set in the request replaces an
    // entry of the same name. The address comes last because it is built from the finished
    // parameters.
    WoReadNetworkDefine::convertToParamsFromRequest(entity.parameters, request);
    entity.url = WoReadNetworkDefine::urlFromBaseUrlParams(address, entity.parameters);
    return entity;
}

void getAccessTokenWithClientIdWithChannelIdWithBlock(const QString &clientId,
                                                      const QString &channelId,
                                                      std::function<void(bool succeeded)> block)
{
    const UserPtr user = UserManager2::cachedUser();
    const QString accountKey = user ? user->unId : QString();
    if (accountKey.isEmpty()) {
        // Answered later, as every call is.
        QTimer::singleShot(0, qApp, [block] { block(false); });
        return;
    }
    WoReadRequest request;
    request.clientid = clientId;
    request.channelid = channelId;
    request.oth_userid = accountKey;
    request.oth_nick_name = accountKey;
    request.oth_sign_name = md5(accountKey);
    // Marked Spent, since a refused token request must not start another one.
    send(addressOf(WoReadPath::AccessToken), request, Renewal::Spent,
         [clientId, accountKey, block](const NetworkError &error, const QJsonObject &answer) {
             const QString token = answer["access_token"].toString();
             const UserPtr current = UserManager2::cachedUser();
             // A token belongs to the account that asked for it, whoever is signed in now.
             if (error || token.isEmpty() || !current || current->unId != accountKey) {
                 block(false);
                 return;
             }
             // Stored before the block runs, because the block may send the waiting call at once
             // and that call reads the token from the store.
             storeToken(current, clientId, token);
             block(true);
         });
}

// Empty both when nobody is signed in and when the user has no token for this client; callers
// treat the two alike.
QString storedAccessToken(const QString &clientId)
{
    const UserPtr user = UserManager2::cachedUser();
    if (!user)
        return {};
    for (const WoReadAccount &account : user->woReadAccounts) {
        if (account.clientId == clientId)
            return account.accessToken;
    }
    return {};
}

} // namespace ql::WoReadNetworkService

namespace ql::WoReadNetworkDefine {

NetworkEntity::Parameters baseParamsForRequest(const WoReadRequest &request)
{
    // Read once, so the timestamp that is sent is the very one digested. The digest joins
    // timestamp, client number, key version and secret in that order, and another order would give
    // a different passcode.
    const QString timestamp = Clock::now().toLocalTime().toString(timestampFormat);
    const QString passcode =
        md5(timestamp + request.clientid.value_or(QString()) + keyVersion + secret());
    return {{"timestamp", timestamp}, {"keyversion", keyVersion}, {"passcode", passcode}};
}

void convertToParamsFromRequest(NetworkEntity::Parameters &parameters, const WoReadRequest &request)
{
    for (const WoReadRequest::NamedField &named : WoReadRequest::fields) {
        // An unset field is left out, while one that is set but null goes out as an empty value.
        if (const std::optional<QString> &value = request.*named.field)
            parameters[named.name] = value->isNull() ? QString("") : *value;
    }
}

// The base must already end in its question mark. Parameters a=1 and b=2 append a=1&b=2& and the
// last character is then cut; without parameters nothing is cut. Values are escaped, names are
// not.
QString urlFromBaseUrlParams(const QString &baseUrl, const NetworkEntity::Parameters &parameters)
{
    QString address = baseUrl;
    for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter) {
        address += parameter.key() + '=' + escapedParameter(parameter.value()) + '&';
    }
    if (!parameters.isEmpty())
        address.chop(1);
    return address;
}

namespace {

// Unlike networkEntityFromRequestWithUrl this adds no stored token, so a page that needs one must
// get it through the request's accessToken, as the reader's binding and ordering pages do.
QString pageAddress(const char *path, NetworkEntity::Parameters parameters,
                    const WoReadRequest &request)
{
    convertToParamsFromRequest(parameters, request);
    return urlFromBaseUrlParams(host() + path, parameters);
}

} // namespace

QString woReadWebBindPhoneUrlWithWoReadRequestIsBind(const WoReadRequest &request, bool isBind)
{
    NetworkEntity::Parameters parameters = baseParamsForRequest(request);
    parameters["actionFlag"] = isBind ? "1" : "2";
    return pageAddress("/api/bindOper.action?", parameters, request);
}

QString woReadWebBuyBookWebUrlWithReadRequest(const WoReadRequest &request)
{
    return pageAddress("/api/order.action?", baseParamsForRequest(request), request);
}

} // namespace ql::WoReadNetworkDefine
