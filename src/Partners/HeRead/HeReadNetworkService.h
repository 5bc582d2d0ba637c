#pragma once

#include "Network/NetworkEntity.h"
#include "Network/NetworkError.h"
#include "Partners/HeRead/HeReadRequest.h"

#include <QImage>
#include <QJsonObject>

#include <functional>
#include <optional>

class QObject;

// The one client of the HeRead site, whose pages answer JSON to vt=9 and whose sign-in lives in
// its cookies. Those are kept across launches by HeReadCookieJar. Completions run on the main
// thread.
namespace ql::HeReadNetworkService {

/// No result for a transport error, a status other than 2xx (which is an error too), an empty or
/// unparseable body, or one that is not an object.
using Completion =
    std::function<void(const NetworkError &error, const std::optional<QJsonObject> &result)>;
using BodyCompletion = std::function<void(const NetworkError &error, const QByteArray &body)>;

/// The site's scheme and host, without a path; empty turns the partner off.
QString baseAddress();

/// Whether a page's "smsTo" names the operator's service number, which is a setting. An empty
/// number on either side never matches.
bool isServiceNumber(const QString &smsTo);

namespace Page {
inline constexpr QLatin1String bookInformation("/r/p/viewdata.jsp?");
inline constexpr QLatin1String catalogue("/r/p/catalogdata.jsp?");
inline constexpr QLatin1String chapter("/r/bid/cid/index.htm?");
inline constexpr QLatin1String chapterShort("/r/bid/cid.htm?");
inline constexpr QLatin1String signInData("/sso/p/logindata.jsp?");
inline constexpr QLatin1String smsSignIn("/sso/smsautoLogin?");
} // namespace Page

/// The completion may be null. A request that `receiver` outlives is dropped with it.
void getHeReadWithUrlRequestCompletionBlcok(const QString &address,
                                            std::optional<HeReadRequest> request,
                                            Completion completion);

/// Sets `vt`, and on the two chapter pages moves `bid` and `cid` into the path. Without a request
/// record the address travels with "vt=9" alone added.
NetworkEntity getNetworkEntityFromRequestWithUrl(std::optional<HeReadRequest> &request,
                                                 const QString &address);

void sendHeReadRequestWithEntityCompletionBlcok(const NetworkEntity &entity,
                                                BodyCompletion completion);

/// The body as JSON; a second try drops the control characters that some pages leave raw inside
/// their strings. Safe on any thread.
std::optional<QJsonObject> processingTheReturnedDataWithUrlType(const QByteArray &body);

/// A picture of the site, with the site's cookies: some are shown only to a signed-in user.
void loadPicture(const QString &address, const QObject *receiver,
                 std::function<void(const QImage &)> completion);

/// Writes the cookies that changed, before the application ends.
void saveCookies();

} // namespace ql::HeReadNetworkService
