// The WoRead service: a signed JSON interface on its own host, and its pages for binding a phone
// and ordering a chapter, which end at the address that the caller named as othBackUrl.
#include "LocalServer/Partners/PartnerBooks.h"
#include "LocalServer/Partners/PartnerPages.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Store/Html.h"

namespace ql::server {

namespace {

using namespace partner;

// Chapters 1 to 100 form volume 1, and chapter 101 opens volume 2.
constexpr int volumeSize = 100;
// Both the default and the ceiling for page_count, and the most chapters that bookInformation
// lists.
constexpr int maxPageSize = 500;

// Safe to repeat, since existing tables are left alone. callerOf, accessToken and expireTokens run
// it before their first statement; isBound and isOrdered rely on callerOf having done so.
void ensureTables(Database &database)
{
    database.execute(
        "CREATE TABLE IF NOT EXISTS woread_tokens (token TEXT PRIMARY KEY, "
        "client TEXT NOT NULL, user TEXT NOT NULL, expired INTEGER NOT NULL DEFAULT 0)");
    // A binding belongs to a client and user together, while an order below belongs to the user
    // alone and so counts under any client.
    database.execute("CREATE TABLE IF NOT EXISTS woread_bindings (client TEXT NOT NULL, "
                     "user TEXT NOT NULL, PRIMARY KEY (client, user)) WITHOUT ROWID");
    database.execute(
        "CREATE TABLE IF NOT EXISTS woread_orders (user TEXT NOT NULL, "
        "book TEXT NOT NULL, chapter INTEGER NOT NULL, PRIMARY KEY (user, book, chapter)) "
        "WITHOUT ROWID");
}

Response answer(QJsonObject fields, const QString &code = "0000")
{
    fields["code"] = code;
    // chapterList and chapterText send their payload as "message", so the default text must not
    // replace one that is already there, even an empty one.
    if (!fields.contains("message"))
        fields["message"] = "成功";
    return Response::json(fields);
}

// The outer code stays "9999" unless the caller passes another; innercode tells the reasons apart,
// such as 1002 for a token and 1008 for a chapter not ordered.
Response refusal(const QString &innerCode, const QString &message, const QString &code = "9999")
{
    return Response::json({{"code", code}, {"innercode", innerCode}, {"message", message}});
}

/// The passcode digests the timestamp, the client id, the key version and the secret.
bool isSigned(const Call &call)
{
    const QString secret = call.site.options().woReadSecret;
    const Request &request = call.request;
    const QString timestamp = request.text("timestamp");
    // Without a configured secret no call passes. The key version is pinned to "1", which is why
    // the digest below can use the literal.
    if (secret.isEmpty() || timestamp.size() != 14 || request.text("keyversion") != "1")
        return false;
    return request.text("passcode") == md5Hex(timestamp + request.text("clientid") + "1" + secret);
}

/// Who the request's token belongs to; nothing when it is not signed or its token does not hold.
struct Caller
{
    // When this is set the handler must return it, or a page in its place, and leave the other
    // fields unused.
    std::optional<Response> refusal;
    QString user;
    /// The book the call is about, where it names one.
    const PartnerBook *book = nullptr;
};

// The JSON calls name their token access_token and the pages name it accessToken, so the caller
// passes the name.
Caller callerOf(const Call &call, const QString &tokenParameter)
{
    // The signature comes first, so an unsigned call never reaches the database.
    if (!isSigned(call))
        return {.refusal = refusal("1001", "校验失败")};
    ensureTables(call.site.database());
    // The client has to match as well: a token sent with another clientid finds no row and is
    // answered like an expired one.
    const QJsonObject token = call.site.database().selectOne(
        "SELECT user, expired FROM woread_tokens WHERE token = ? AND client = ?",
        {call.request.text(tokenParameter), call.request.text("clientid")});
    if (token.isEmpty() || token["expired"].toInt() != 0)
        return {.refusal = refusal("1002", "access token已过期")};
    return {.user = token["user"].toString()};
}

const PartnerBook *bookOf(const Call &call)
{
    return woReadBook(call.request.text("cntindex"));
}

// Nothing means that the book can be served. Null is tested first because the withdrawn flag is
// read through the pointer.
std::optional<Response> refusalOfBook(const PartnerBook *book)
{
    if (!book)
        return refusal("2001", "书籍不存在");
    if (book->isWithdrawn)
        return Response::json({{"code", "6012"}, {"message", "该书已下架"}});
    return std::nullopt;
}

/// The caller of a call about one book, with the book; a refusal for either.
Caller readerOfBook(const Call &call)
{
    Caller caller = callerOf(call, "access_token");
    if (caller.refusal)
        return caller;
    // The book is looked up only once the token holds. When no refusal comes back the book is not
    // null, which is why the handlers use it unchecked.
    caller.book = bookOf(call);
    caller.refusal = refusalOfBook(caller.book);
    return caller;
}

// Groups chapters first to last, both included, into volumes. For 151 to 300 it gives volume 2
// with 151 to 200 and volume 3 with 201 to 300. A volume cut by a page limit therefore appears on
// both pages under the same volumeallindex.
QJsonArray volumesOf(const PartnerBook &book, int first, int last)
{
    QJsonArray volumes;
    QJsonArray chapters;
    // Taking 1 off first keeps chapter 100 in volume 1: 99 / 100 + 1 is 1, while chapter 101 gives
    // 2.
    int volume = (first - 1) / volumeSize + 1;
    const auto closeVolume = [&] {
        // When first lies past last nothing was gathered, and the result is an empty array instead
        // of a volume without chapters.
        if (!chapters.isEmpty()) {
            volumes.append(QJsonObject{{"volumeallindex", QString::number(volume)},
                                       {"volumename", QString("第%1卷").arg(volume)},
                                       {"charpterinfo", chapters}});
        }
        chapters = {};
    };
    for (int number = first; number <= last; ++number) {
        const int numberVolume = (number - 1) / volumeSize + 1;
        if (numberVolume != volume) {
            // closeVolume reads volume by reference, so it must run before the number moves on;
            // otherwise the finished chapters would be filed under the next volume.
            closeVolume();
            volume = numberVolume;
        }
        chapters.append(QJsonObject{{"chapterallindex", QString::number(number)},
                                    {"volumeallindex", QString::number(volume)},
                                    {"chapterseno", QString::number(number)},
                                    {"chaptertitle", book.chapterTitle(number)}});
    }
    // No later chapter closes the last volume, so it is closed here.
    closeVolume();
    return volumes;
}

bool isBound(Database &database, const QString &client, const QString &user)
{
    return !database
                .selectOne("SELECT user FROM woread_bindings WHERE client = ? AND user = ?",
                           {client, user})
                .isEmpty();
}

// Orders are kept chapter by chapter, so having chapter 4 says nothing about chapter 5.
bool isOrdered(Database &database, const QString &user, const PartnerBook &book, int chapter)
{
    return !database
                .selectOne("SELECT user FROM woread_orders WHERE user = ? AND book = ? AND "
                           "chapter = ?",
                           {user, book.id, chapter})
                .isEmpty();
}

Response accessToken(const Call &call)
{
    const Request &request = call.request;
    const QString user = request.text("oth_userid");
    // Besides the signature, oth_sign_name must be the MD5 of the user id in lower-case hex.
    if (!isSigned(call) || user.isEmpty() || request.text("oth_sign_name") != md5Hex(user))
        return refusal("1001", "校验失败");
    // This handler does not go through callerOf, so it has to see to the tables itself.
    ensureTables(call.site.database());
    const QString token = randomKey();
    // Each call adds a row and leaves the user's earlier tokens working; the expired column starts
    // at its default of 0.
    call.site.database().execute("INSERT INTO woread_tokens (token, client, user) VALUES (?, ?, ?)",
                                 {token, request.text("clientid"), user});
    return answer({{"access_token", token}});
}

Response chapterList(const Call &call)
{
    const Caller caller = readerOfBook(call);
    if (caller.refusal)
        return *caller.refusal;
    const PartnerBook *book = caller.book;
    // A page_count of 0 becomes 1, and 1000 becomes 500.
    const int size =
        std::clamp(int(call.request.number("page_count", maxPageSize)), 1, maxPageSize);
    const int page = std::max(1, int(call.request.number("page_num", 1)));
    const int first = (page - 1) * size + 1;
    // With 1200 chapters and pages of 500, page 3 runs from 1001 to 1200. Page 4 would start at
    // 1501, past the end, and is answered as a success with an empty list.
    const int last = std::min(book->chapterCount, page * size);
    return answer({{"message", volumesOf(*book, first, last)}});
}

Response bookInformation(const Call &call)
{
    const Caller caller = readerOfBook(call);
    if (caller.refusal)
        return *caller.refusal;
    const PartnerBook *book = caller.book;
    // beginchapter is the first paid chapter: 4 for W100001, and 1201 for W100002, one past its
    // end because all of it is free. Counts go out as text, and chapters after the 500th come only
    // from chapterList.
    return answer({{"cntname", book->title},
                   {"authorname", book->author},
                   {"beginchapter", QString::number(book->freeChapters + 1)},
                   {"chapternum", QString::number(book->chapterCount)},
                   {"chargetype", book->chargeType},
                   {"chapterLst", volumesOf(*book, 1, std::min(book->chapterCount, maxPageSize))}});
}

Response chapterText(const Call &call)
{
    const Caller caller = readerOfBook(call);
    if (caller.refusal)
        return *caller.refusal;
    const PartnerBook *book = caller.book;
    const int number = int(call.request.number("chapterseno"));
    if (number < 1 || number > book->chapterCount)
        return refusal("2002", "章节不存在");
    Database &database = call.site.database();
    // Free chapters need only a valid token. For W100001 that covers 1 to 3; from chapter 4 on the
    // user must be bound and must have ordered that chapter, and a missing binding is reported
    // first.
    if (!book->isFree(number)) {
        if (!isBound(database, call.request.text("clientid"), caller.user))
            return refusal("1004", "请先绑定手机号");
        if (!isOrdered(database, caller.user, *book, number))
            return refusal("1008", "本章需订购后阅读");
    }
    // The book's emptyChapter yields an empty message, still with code "0000".
    return answer({{"message", book->paragraphs(number).join("<br/>")}});
}

Response bindState(const Call &call)
{
    const Caller caller = callerOf(call, "access_token");
    if (caller.refusal)
        return *caller.refusal;
    const bool bound = isBound(call.site.database(), call.request.text("clientid"), caller.user);
    // These values stand in bind_state of a successful answer, so "1001" here means not bound,
    // unlike the innercode "1001" of a failed signature.
    return answer({{"bind_state", bound ? "1003" : "1001"}});
}

/// A switch for trying renewals: every token issued so far is expired from now on.
Response expireTokens(const Call &call)
{
    // The switch may be used before any token was issued, when the update would otherwise find no
    // table.
    ensureTables(call.site.database());
    const int expired = call.site.database().execute("UPDATE woread_tokens SET expired = 1");
    return Response::json({{"expired", expired}});
}

// Builds a link that repeats the named parameters of the current request. The result is escaped
// for an HTML attribute, so it does not suit a Location header.
QString pageLink(const Call &call, const QString &path, const QStringList &keys)
{
    QString link = call.site.url(Origin::WoRead, path) + '?';
    // Encoding the values keeps an "&" or "=" inside othBackUrl from splitting the query. Each
    // pair leaves a trailing "&", and the chop below removes the last one; an empty key list would
    // lose the "?" instead.
    for (const QString &key : keys)
        link +=
            key + '=' + QString::fromLatin1(QUrl::toPercentEncoding(call.request.text(key))) + '&';
    link.chop(1);
    return html::escaped(link);
}

QString backAddress(const Call &call, const QString &marker, const QString &outcome)
{
    // The address stays on this service's own origin, with the caller's marker as part of the
    // path. A marker "a/b" gives /back/a/b/bound, which the /back/.* route still takes.
    return call.site.url(Origin::WoRead, "/back/" + marker + '/' + outcome);
}

// Replaces the JSON refusal on pages, with one text for every reason.
Response pageRefusal(const QString &title)
{
    return htmlPage(title, "<div class=\"empty\">页面已失效，请返回后重试</div>");
}

Response bindPage(const Call &call)
{
    const Caller caller = callerOf(call, "accessToken");
    if (caller.refusal)
        return pageRefusal("绑定手机号");
    // Whatever is not "2" binds. confirmBinding has to decide by the same test, or the button
    // would do something other than its label says.
    const bool binds = call.request.text("actionFlag") != "2";
    // All values go into one arg call, so percent codes in the link, such as %20, are not taken
    // for place markers. The digest does not cover the path, so the copied timestamp and passcode
    // sign the confirm request too.
    const QString body =
        QString(
            "<section><h2>%1</h2><p class=\"summary\">绑定后即可用手机话费阅读和订购章节。</p>"
            "<div class=\"actions\"><a class=\"button primary\" id=\"confirm\" href=\"%2\">%3</a>"
            "</div></section>")
            .arg(binds ? "绑定手机号" : "解除绑定",
                 pageLink(call, "/api/bindOper.action/confirm",
                          {"accessToken", "clientid", "actionFlag", "othBackUrl", "timestamp",
                           "keyversion", "passcode"}),
                 binds ? "确认绑定" : "确认解除");
    return htmlPage("绑定手机号", body);
}

Response confirmBinding(const Call &call)
{
    // The confirm address is a request of its own, so the signature and token are checked again.
    const Caller caller = callerOf(call, "accessToken");
    if (caller.refusal)
        return pageRefusal("绑定手机号");
    Database &database = call.site.database();
    if (call.request.text("actionFlag") == "2") {
        database.execute("DELETE FROM woread_bindings WHERE client = ? AND user = ?",
                         {call.request.text("clientid"), caller.user});
    } else {
        // Confirming twice leaves one row, and unbinding a user who is not bound deletes nothing.
        database.execute("INSERT OR IGNORE INTO woread_bindings (client, user) VALUES (?, ?)",
                         {call.request.text("clientid"), caller.user});
    }
    // The outcome reads "bound" after unbinding as well.
    return redirect(backAddress(call, call.request.text("othBackUrl"), "bound"));
}

Response orderPage(const Call &call)
{
    const Caller caller = callerOf(call, "accessToken");
    const PartnerBook *book = bookOf(call);
    const int number = int(call.request.number("chapterseno"));
    // The null test must stand before chapterCount is read through the pointer.
    if (caller.refusal || !book || number < 1 || number > book->chapterCount)
        return pageRefusal("订购");
    const QString body =
        QString("<section><h2>%1</h2><p class=\"summary\">%2<br><span class=\"price\">价格：%3元"
                "</span>，从话费中扣除。</p><div class=\"actions\"><a class=\"button primary\" "
                "id=\"confirm\" href=\"%4\">确认订购</a></div></section>")
            .arg(html::escaped(book->title), html::escaped(book->chapterTitle(number)), book->price,
                 pageLink(call, "/api/order.action/confirm",
                          {"accessToken", "clientid", "cntindex", "chapterseno", "othBackUrl",
                           "timestamp", "keyversion", "passcode"}));
    return htmlPage("订购", body);
}

Response confirmOrder(const Call &call)
{
    const Caller caller = callerOf(call, "accessToken");
    const PartnerBook *book = bookOf(call);
    const int number = int(call.request.number("chapterseno"));
    if (caller.refusal || !book || number < 1 || number > book->chapterCount)
        return pageRefusal("订购");
    // This row is what isOrdered looks for when chapterText is asked for the chapter. Ordering
    // again changes nothing.
    call.site.database().execute(
        "INSERT OR IGNORE INTO woread_orders (user, book, chapter) VALUES (?, ?, ?)",
        {caller.user, book->id, number});
    // This page names the marker in Base64, as some of the service's pages do.
    const QString marker = QString::fromLatin1(call.request.text("othBackUrl").toUtf8().toBase64());
    // A marker "back" ends at /back/YmFjaw==/ordered, while confirmBinding puts the marker in as
    // it came.
    return redirect(backAddress(call, marker, "ordered"));
}

/// Where the pages end. The application stops there; a browser that goes on sees this.
Response backPage(const Call &)
{
    return htmlPage("完成", "<div class=\"empty\">已完成，请返回应用</div>");
}

} // namespace

void addWoReadRoutes(Router &router)
{
    router.addPath(Origin::WoRead, "/rest/apiread/user/container/11", accessToken);
    router.addPath(Origin::WoRead, "/rest/apiread/cnt/chapters/11", chapterList);
    router.addPath(Origin::WoRead, "/rest/apiread/cnt/contentinfo/11", bookInformation);
    router.addPath(Origin::WoRead, "/rest/apiread/cnt/contenttext/11", chapterText);
    router.addPath(Origin::WoRead, "/rest/apiread/user/bindstate/11", bindState);
    // The path is a pattern, so its dot is escaped; pageLink writes the same path with a plain
    // dot, and the two must be changed together.
    router.addPath(Origin::WoRead, "/api/bindOper\\.action", bindPage);
    router.addPath(Origin::WoRead, "/api/bindOper\\.action/confirm", confirmBinding);
    router.addPath(Origin::WoRead, "/api/order\\.action", orderPage);
    router.addPath(Origin::WoRead, "/api/order\\.action/confirm", confirmOrder);
    router.addPath(Origin::WoRead, "/back/.*", backPage);
    router.addPath(Origin::WoRead, "/control/expire-tokens", expireTokens);
}

} // namespace ql::server
