/*
 * Turns a page of the HeRead site and its fields into an address, sends it over one shared session
 * and hands back the JSON object in the body. The session and its cookie jar serve page, raw-body
 * and picture requests alike, so a sign-in made by one is carried by the others. A page answer
 * passes three gates in turn, transport error, HTTP status and parsing, and the first that fails
 * leaves the completion without a result. Raw bodies and pictures skip the JSON step.
 */
#include "Partners/HeRead/HeReadNetworkService.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Config/UserConfig.h"
#include "Network/Http/HttpSession.h"
#include "Partners/HeRead/HeReadCookieJar.h"
#include "Partners/PartnerAddresses.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QUrl>

namespace ql::HeReadNetworkService {

namespace {

constexpr int maxRunning = 2;
constexpr auto timeout = std::chrono::seconds(15);
constexpr QLatin1String vtParameter("&vt=9");

struct Site
{
    HttpSession session{maxRunning};
    HeReadCookieJar *cookies = nullptr;
};

// Made at the first call and never deleted, so no destructor of it runs while the process shuts
// down. The jar keeps the base address as it stood at that call.
Site &site()
{
    static Site *const site = [] {
        auto *made = new Site;
        made->cookies = new HeReadCookieJar(baseAddress());
        made->session.setCookieJar(made->cookies);
        return made;
    }();
    return *site;
}

/// Fills the two segments of the chapter pages' path, each escaped on its own.
QString withChapterPath(const QString &address, const QString &bid, const QString &cid)
{
    // The address must begin with the base, which isChapterPage() has checked by then. Book
    // 200000001 with chapter 1000001 gives /r/200000001/1000001/index.htm? for the full page and
    // /r/200000001/1000001.htm? for the short one.
    const QString base = baseAddress();
    const QString path = address.sliced(base.size());
    const auto segment = [](const QString &id) {
        // A slash inside an id becomes %2F, so it cannot open a further path segment.
        return QString::fromLatin1(QUrl::toPercentEncoding(id));
    };
    const bool isFull = path == Page::chapter;
    return base + "/r/" + segment(bid) + '/' + segment(cid) + (isFull ? "/index.htm?" : ".htm?");
}

bool isChapterPage(const QString &address)
{
    const QString base = baseAddress();
    return address == base + Page::chapter || address == base + Page::chapterShort;
}

bool isStrayControl(char16_t unit)
{
    return unit == 0x0A || unit == 0x09 || unit == 0x0B || unit == 0x0C || unit == 0x08
           || unit == 0x07 || unit == 0x1B;
}

/// Strict JSON has none of these raw inside a string, where some of the site's pages leave them;
/// between the tokens they mean nothing.
bool hasStrayControls(const QByteArray &body)
{
    // Bytes can be tested one by one because UTF-8 builds its multi-byte characters from values of
    // 0x80 and above, so no part of a Chinese character looks like a control.
    return std::any_of(body.begin(), body.end(),
                       [](char byte) { return isStrayControl(char16_t(uchar(byte))); });
}

QByteArray withoutControlCharacters(const QByteArray &body)
{
    QString text = QString::fromUtf8(body);
    // A raw line feed goes, while the escape written as backslash and n is two ordinary characters
    // and stays.
    text.removeIf([](QChar c) { return isStrayControl(c.unicode()); });
    return text.toUtf8();
}

std::optional<QJsonValue> parsed(const QByteArray &body)
{
    QJsonParseError error;
    // Wrapped, so that a top-level value other than an object or array parses too.
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    // The brackets would also let a list through: a body of 1,2 becomes [1,2] with size 2, and a
    // blank one becomes [] with size 0, so exactly one element is asked for.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

void sendForAnswer(const NetworkEntity &entity, std::function<void(const HttpAnswer &)> completion)
{
    HttpRequest request = HttpRequest::fromEntity(entity);
    request.timeout = timeout;
    request.target.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
    // The application is the receiver, so a request can outlive the screen that asked; callers
    // guard their own objects in the completion.
    site().session.send(std::move(request), qApp,
                        [completion = std::move(completion)](const HttpAnswer &answer) {
                            if (answer.error && UserConfig::sharedInstance().isAlertNetworkError())
                                ViewUtils::showAlertWithMessage(answer.error.localizedDescription);
                            completion(answer);
                        });
}

} // namespace

QString baseAddress()
{
    return Config::serviceHost("heReadHost", Config::LocalService::HeRead);
}

bool isServiceNumber(const QString &smsTo)
{
    const QString number = Config::text("heReadServiceNumber");
    // An exact comparison of text: the same number with a country prefix or a space in it does not
    // match.
    return !number.isEmpty() && !smsTo.isEmpty() && smsTo == number;
}

NetworkEntity getNetworkEntityFromRequestWithUrl(std::optional<HeReadRequest> &request,
                                                 const QString &address)
{
    NetworkEntity entity{.url = address, .method = HttpMethod::Get};
    if (request && request->completionURL) {
        // completionURL only switches this branch on; the address sent is the one passed in. The
        // parameter starts with an ampersand, so the address needs its question mark already.
        if (!entity.url.contains(vtParameter))
            entity.url += vtParameter;
        return entity;
    }
    if (!request) {
        // Added without a separator, so the address has to end in its question mark, as the Page
        // constants do.
        entity.url += "vt=9";
        return entity;
    }
    request->vt = "9";
    if (isChapterPage(address)) {
        entity.url = withChapterPath(address, request->bid.value_or(QString()),
                                     request->cid.value_or(QString()));
        // Cleared once they are in the path, or the loop below would send them again as
        // parameters. The caller's record changes too, since it comes by reference.
        request->bid.reset();
        request->cid.reset();
    }
    for (const HeReadRequest::NamedField &named : HeReadRequest::fields) {
        if (const std::optional<QString> &value = *request.*named.field)
            entity.parameters[named.name] = *value;
    }
    for (auto parameter = entity.parameters.begin(); parameter != entity.parameters.end();
         ++parameter)
        entity.url += parameter.key() + '=' + escapedParameter(parameter.value()) + '&';
    if (!entity.parameters.isEmpty())
        entity.url.chop(1);
    return entity;
}

void sendHeReadRequestWithEntityCompletionBlcok(const NetworkEntity &entity,
                                                BodyCompletion completion)
{
    sendForAnswer(entity, [completion = std::move(completion)](const HttpAnswer &answer) {
        // The status is not looked at here, so the body of a 404 page arrives as it is.
        if (completion)
            completion(answer.error, answer.body);
    });
}

std::optional<QJsonObject> processingTheReturnedDataWithUrlType(const QByteArray &body)
{
    if (body.isEmpty())
        return std::nullopt;
    // The parser here takes raw control characters in strings, which the site's strings must not
    // keep, so a body with any is cleaned before it is read.
    const std::optional<QJsonValue> value =
        parsed(hasStrayControls(body) ? withoutControlCharacters(body) : body);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

void getHeReadWithUrlRequestCompletionBlcok(const QString &address,
                                            std::optional<HeReadRequest> request,
                                            Completion completion)
{
    const NetworkEntity entity = getNetworkEntityFromRequestWithUrl(request, address);
    sendForAnswer(entity, [completion = std::move(completion)](const HttpAnswer &answer) {
        if (!completion)
            return;
        if (answer.error) {
            completion(answer.error, std::nullopt);
            return;
        }
        // A gateway's error page or a missing page is no answer of the site, whatever its body:
        // the page could not be had, which says nothing of the book or of the sign-in.
        if (answer.status / 100 != 2) {
            // Integer division keeps the first digit: 204 gives 2 and passes, 404 gives 4 and is
            // reported with its number as text.
            completion(
                NetworkError::transport(TransportError::HttpStatus, QString::number(answer.status)),
                std::nullopt);
            return;
        }
        const std::optional<QJsonObject> result = processingTheReturnedDataWithUrlType(answer.body);
        if (!result && !answer.body.isEmpty() && UserConfig::sharedInstance().isAlertNetworkError())
            ViewUtils::showAlertWithMessage("本书已下架");
        // An empty or unreadable body is passed on without an error, so callers have to look at
        // the result as well.
        completion({}, result);
    });
}

void loadPicture(const QString &address, const QObject *receiver,
                 std::function<void(const QImage &)> completion)
{
    HttpRequest request{.target = QNetworkRequest(QUrl(address)), .timeout = timeout};
    site().session.send(std::move(request), receiver,
                        [completion = std::move(completion)](const HttpAnswer &answer) {
                            // Stays null when the request, the status or the decoding fails, and
                            // is handed over all the same, so the receiver has to test for it.
                            QImage picture;
                            if (answer.isComplete2xx())
                                picture.loadFromData(answer.body);
                            completion(picture);
                        });
}

void saveCookies()
{
    site().cookies->flush();
}

} // namespace ql::HeReadNetworkService
