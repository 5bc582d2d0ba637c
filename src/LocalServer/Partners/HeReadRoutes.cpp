// The HeRead site: pages that answer JSON to vt=9, a sign-in held by the "hesession" cookie, the
// one-tap sign-in by a text message to the service number, orders with a picture check, and the
// carrier's inbox that takes the messages.
#include "LocalServer/Partners/PartnerBooks.h"
#include "LocalServer/Partners/PartnerPages.h"
#include "LocalServer/Pictures/Pictures.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

#include <QSize>
#include <QUrl>

namespace ql::server {

namespace {

using namespace partner;

// withSession writes this cookie and sessionOf reads it back. Under another name the cookies
// already handed out would no longer be found, and their holders would have to sign in again.
constexpr QLatin1String sessionCookie("hesession");
constexpr int maxPageSize = 500;
// Must equal the size of answerValues: verifyPicture tests an index against this count and then
// reads the array.
constexpr int answerCount = 4;
/// The picture check asks what 7 + 5 is; the third answer is right.
constexpr int rightAnswer = 3;
// Answer n shows the value at index n - 1, so the right answer, 3, shows 12.
constexpr std::array answerValues{10, 11, 12, 13};

// Runs at the start of sessionOf, smsSignIn and carrierMessage, since any of them may be the first
// to use a new database; on a repeat, IF NOT EXISTS leaves the tables as they are. signInData,
// hasBought and recordOrder do not call it and rely on their caller having fetched its session
// first.
void ensureTables(Database &database)
{
    database.execute("CREATE TABLE IF NOT EXISTS heread_sessions (session TEXT PRIMARY KEY, "
                     "signed_in INTEGER NOT NULL DEFAULT 0)");
    // One row for each sign-in code: signInData adds it, carrierMessage marks it as arrived, and
    // smsSignIn deletes it when it is used.
    database.execute("CREATE TABLE IF NOT EXISTS heread_codes (rm TEXT PRIMARY KEY, "
                     "session TEXT NOT NULL, arrived INTEGER NOT NULL DEFAULT 0)");
    // The key spans all three columns, which lets recordOrder skip a chapter that the session
    // already has.
    database.execute("CREATE TABLE IF NOT EXISTS heread_orders (session TEXT NOT NULL, "
                     "book TEXT NOT NULL, chapter INTEGER NOT NULL, "
                     "PRIMARY KEY (session, book, chapter)) WITHOUT ROWID");
    database.execute("CREATE TABLE IF NOT EXISTS carrier_messages (id INTEGER PRIMARY KEY, "
                     "recipient TEXT NOT NULL, body TEXT NOT NULL, received TEXT NOT NULL)");
}

/// The caller's session: the one its cookie names, or a new one that the answer sets.
struct Session
{
    QString key;
    bool isSignedIn = false;
    // Tells withSession to send the cookie. smsSignIn sets it for an existing session too, to hand
    // that session to its caller.
    bool isNew = false;
};

QString cookieOf(const Request &request, const QString &name)
{
    for (const QByteArray &pair : request.header("cookie").split(';')) {
        const QByteArray trimmed = pair.trimmed();
        // The "=" is part of the test, so that a longer name such as "hesession2" does not match.
        // For "hesession" the value starts at index 10. The first match wins.
        if (trimmed.startsWith(name.toLatin1() + '='))
            return QString::fromLatin1(trimmed.sliced(name.size() + 1));
    }
    return {};
}

// A cookie value that is not in the table is not adopted: the caller gets a fresh key instead. A
// new session is never signed in. Its answer has to pass through withSession, or the caller does
// not learn the key and its next request adds yet another row.
Session sessionOf(const Call &call)
{
    Database &database = call.site.database();
    ensureTables(database);
    const QString key = cookieOf(call.request, sessionCookie);
    const QJsonObject row =
        database.selectOne("SELECT signed_in FROM heread_sessions WHERE session = ?", {key});
    if (!key.isEmpty() && !row.isEmpty())
        return {.key = key, .isSignedIn = row["signed_in"].toInt() == 1};
    const QString made = randomKey();
    database.execute("INSERT INTO heread_sessions (session) VALUES (?)", {made});
    return {.key = made, .isNew = true};
}

Response withSession(Response response, const Session &session)
{
    // A session that came in by its cookie needs no new one. The 31,536,000 seconds are 365 days,
    // counted from when the cookie was set; ordinary answers do not extend them.
    if (session.isNew) {
        response.headers.append({"Set-Cookie", QString("%1=%2; Path=/; Max-Age=31536000; HttpOnly")
                                                   .arg(sessionCookie, session.key)
                                                   .toLatin1()});
    }
    return response;
}

Response json(const QJsonObject &object, const Session &session)
{
    return withSession(Response::json(object), session);
}

/// What a browser gets in place of a page's JSON.
Response errorPage(int status, const QString &message)
{
    // The message goes into the markup as it is, so it has to be fixed text, as the callers here
    // pass.
    Response page = htmlPage("和阅读", "<div class=\"empty\">" + message + "</div>");
    page.status = status;
    return page;
}

const PartnerBook *bookOf(const QString &id)
{
    return heReadBook(id);
}

/// Relative to the site, as every path that an answer names.
QString coverPathOf(const PartnerBook &book)
{
    return QString("/r/cover/%1.svg").arg(book.id);
}

QJsonObject signInData(const Call &call, const Session &session)
{
    // Each call stores a fresh code for the session, and earlier codes stay usable until they are
    // redeemed. The message text has to contain the code, because carrierMessage picks it out of
    // there by its form, 32 lower-case hex digits.
    const QString rm = randomKey();
    call.site.database().execute("INSERT INTO heread_codes (rm, session) VALUES (?, ?)",
                                 {rm, session.key});
    return {{"smsTo", call.site.options().heReadServiceNumber},
            {"cmccRm", rm},
            {"cmccContent", "和阅读登录验证码：" + rm + "，发送即同意登录"}};
}

// One query covers both kinds of purchase: for chapter 7 it finds a row with 7 or one with 0. That
// works because real chapters are counted from 1.
bool hasBought(Database &database, const Session &session, const PartnerBook &book, int chapter)
{
    // A whole book or a subscription is kept as chapter 0.
    return !database
                .selectOne("SELECT chapter FROM heread_orders WHERE session = ? AND book = ? AND "
                           "chapter IN (0, ?)",
                           {session.key, book.id, chapter})
                .isEmpty();
}

/// The chapter's text as the site writes it: a few tags, and a non-breaking space.
QString contentOf(const PartnerBook &book, int number)
{
    // The early return also protects first(), which must not be called on an empty list. The first
    // paragraph gets the tag and the space, and the rest follow it, joined by line breaks. With
    // two paragraphs or fewer there is thus no line break for contentAnswer to replace.
    const QStringList paragraphs = book.paragraphs(number);
    if (paragraphs.isEmpty())
        return {};
    return "<p>&nbsp;" + paragraphs.first() + "</p>" + paragraphs.sliced(1).join("<br/>");
}

// The price is kept as text and read as a number here. The discount is the share still to pay: at
// "0.10" a chapter, ten at 0.9 give "0.90" and twenty at 0.8 give "1.60".
QString price(const PartnerBook &book, int chapters, double discount = 1.0)
{
    return QString::number(book.price.toDouble() * chapters * discount, 'f', 2);
}

// The last part says what is bought, and order reads it back: "whole=1", "subscribe=1" or
// "count=10". The chapter goes along even for a whole book, because order answers with that
// chapter's text.
QString orderPath(const PartnerBook &book, int number, const QString &extra)
{
    return QString("/r/p/order.jsp?bid=%1&cid=%2&%3")
        .arg(book.id, heReadChapterId(book, number), extra);
}

QJsonObject orderOffer(const PartnerBook &book, int number)
{
    QJsonObject offer{{"pageType", "order"}, {"bookName", book.title}};
    // Type "1" sells the whole book, "2" sells chapters singly or in tens and twenties at a
    // discount, and the remaining types are offered as a subscription.
    if (book.chargeType == "1") {
        offer["marketPrice"] = book.price;
        offer["orderUrl"] = orderPath(book, number, "whole=1");
        // A book with the picture check needs charge type "1": order refuses such a book whatever
        // its type, and only this branch hands out the links to submitAnswer.
        if (book.checksPicture) {
            offer["verifyCodePicUrl"] = "/r/p/verifypic.jsp?pic=question";
            QJsonArray answers;
            for (int n = 1; n <= answerCount; ++n) {
                // The number is part of each key: the first object holds submitUrl1 and PicUrl1,
                // the fourth submitUrl4 and PicUrl4. A client has to build the names in the same
                // way.
                answers.append(QJsonObject{
                    {QString("submitUrl%1").arg(n),
                     QString("/r/p/submit.jsp?bid=%1&cid=%2&answer=%3")
                         .arg(book.id, heReadChapterId(book, number))
                         .arg(n)},
                    {QString("PicUrl%1").arg(n), QString("/r/p/verifypic.jsp?pic=%1").arg(n)}});
            }
            offer["answerList"] = answers;
        }
    } else if (book.chargeType == "2") {
        offer["marketPrice"] = price(book, 1);
        offer["orderUrl"] = orderPath(book, number, "count=1");
        offer["tenPrice"] = price(book, 10, 0.9);
        offer["buyTenUrl"] = orderPath(book, number, "count=10");
        offer["twentyPrice"] = price(book, 20, 0.8);
        offer["buyTwentyUrl"] = orderPath(book, number, "count=20");
    } else {
        offer["marketPrice"] = book.price;
        offer["orderUrl"] = orderPath(book, number, "subscribe=1");
    }
    return offer;
}

/// A free chapter of the first book comes with raw tabs and line feeds inside its strings, as
/// some of the site's pages do.
Response contentAnswer(const PartnerBook &book, int number, const Session &session)
{
    Response response =
        json({{"content", contentOf(book, number)}, {"chapterName", book.chapterTitle(number)}},
             session);
    // Done on the finished bytes, because a tab or line feed put into the object would be escaped
    // when it is written out. The strings then hold raw control characters, which strict JSON does
    // not allow.
    if (book.id == "200000001" && number == 2)
        response.body.replace("<br/>", "\t<br/>\n");
    return response;
}

// The order of the tests is the rule of access: a free chapter needs no sign-in, a locked one
// first asks for it, and the offer is reached only by a signed-in session that has not bought the
// chapter.
Response chapterPage(const Call &call)
{
    if (call.request.text("vt") != "9")
        return errorPage(200, "请在客户端中阅读");
    const PartnerBook *book = bookOf(call.captures.value(0));
    // An unknown book and an unknown chapter both end as no number, so after the next test the
    // book pointer is known not to be null.
    const std::optional<int> number =
        book ? heReadChapterNumber(*book, call.captures.value(1)) : std::nullopt;
    if (!number)
        return errorPage(404, "页面不存在");
    // Fetched only once the address has proved good, since for a caller without a known cookie it
    // adds a row to the table.
    const Session session = sessionOf(call);
    if (book->isFree(*number))
        return contentAnswer(*book, *number, session);
    if (!session.isSignedIn)
        return json(signInData(call, session), session);
    if (hasBought(call.site.database(), session, *book, *number))
        return contentAnswer(*book, *number, session);
    return json(orderOffer(*book, *number), session);
}

// Looks up no session, so it sets no cookie. A request without vt=9 gets a 404 here, whereas
// chapterPage answers it with 200.
Response bookInformation(const Call &call)
{
    const PartnerBook *book = bookOf(call.request.text("bid"));
    if (!book || call.request.text("vt") != "9")
        return errorPage(404, "作品不存在");
    return Response::json({{"bookName", book->title},
                           {"author", book->author},
                           {"coverUrl", coverPathOf(*book)},
                           {"chapterSize", book->chapterCount},
                           {"price", book->price},
                           {"chargeMode", book->chargeType},
                           {"freeChapterCount", book->freeChapters}});
}

Response cover(const Call &call)
{
    const PartnerBook *book = bookOf(call.captures.value(0));
    return book ? Response::svg(drawCover(book->title, book->author, book->id.toLongLong()))
                : Response::error(404);
}

Response catalogue(const Call &call)
{
    const PartnerBook *book = bookOf(call.request.text("bid"));
    if (!book || call.request.text("vt") != "9")
        return errorPage(404, "作品不存在");
    // A missing pageSize gives 500, which is also the most; zero or less counts as 1. Pages are
    // counted from 1.
    const int size = std::clamp(int(call.request.number("pageSize", maxPageSize)), 1, maxPageSize);
    const int page = std::max(1, int(call.request.number("page", 1)));
    QJsonArray chapters;
    // For a book of 45 chapters and a size of 20, page 2 lists 21 to 40 and page 3 lists 41 to 45.
    // Page 4 would start at 61, so its list is empty while totalCount still says 45.
    for (int number = (page - 1) * size + 1; number <= std::min(book->chapterCount, page * size);
         ++number) {
        // feeType tells only whether the chapter is free, not whether the caller has bought it, as
        // no session is looked up here.
        chapters.append(QJsonObject{{"cid", heReadChapterId(*book, number)},
                                    {"chapterName", book->chapterTitle(number)},
                                    {"feeType", book->isFree(number) ? 0 : 1}});
    }
    return Response::json({{"chapterList", chapters}, {"totalCount", book->chapterCount}});
}

Response signInDataPage(const Call &call)
{
    // A session that is already signed in gets a fresh code as well.
    const Session session = sessionOf(call);
    return json(signInData(call, session), session);
}

/// Signs the code's session in once its text message has arrived, then goes on to the page that
/// the caller named, when that is on the site.
Response smsSignIn(const Call &call)
{
    Database &database = call.site.database();
    ensureTables(database);
    const QJsonObject code = database.selectOne(
        "SELECT session, arrived FROM heread_codes WHERE rm = ?", {call.request.text("rm")});
    // An unknown code, a used one and one whose message has not arrived all get the same answer,
    // and nothing changes. The client can therefore ask again with the same code until the message
    // is in.
    if (code.isEmpty() || code["arrived"].toInt() != 1)
        return Response::json({{"result", "1"}, {"message", "未收到登录短信"}});
    // The session signed in is the one that the code was made for, not the one that the caller's
    // cookie names.
    const QString key = code["session"].toString();
    database.execute("UPDATE heread_sessions SET signed_in = 1 WHERE session = ?", {key});
    // A code works once: the next call with it finds no row.
    database.execute("DELETE FROM heread_codes WHERE rm = ?", {call.request.text("rm")});
    // isNew is set although the session exists already, so that withSession sends its cookie to a
    // caller who came without it or with another.
    const Session signedIn{.key = key, .isSignedIn = true, .isNew = true};

    const QUrl next(call.request.text("redirect_uri"));
    const QUrl site(call.site.url(Origin::HeRead, "/"));
    // An absent redirect_uri makes an invalid URL, and a bare path has no host, so both end in the
    // JSON answer below.
    if (next.isValid() && next.host() == site.host() && next.port() == site.port())
        return withSession(redirect(next.toString(QUrl::FullyEncoded)), signedIn);
    return json({{"result", "0"}}, signedIn);
}

// The links of orderOffer carry the chapter as heReadChapterId writes it, and this turns it back
// into a number for order and submitAnswer.
std::optional<int> chapterOfOrder(const Call &call, const PartnerBook &book)
{
    return heReadChapterNumber(book, call.request.text("cid"));
}

// Chapter 0 with a count of 1 stands for a whole book or a subscription. Chapters already recorded
// are skipped, so repeating an order changes nothing.
void recordOrder(Database &database, const Session &session, const PartnerBook &book,
                 int firstChapter, int count)
{
    for (int number = firstChapter; number < firstChapter + count; ++number) {
        database.execute("INSERT OR IGNORE INTO heread_orders (session, book, chapter) VALUES (?, "
                         "?, ?)",
                         {session.key, book.id, number});
    }
}

Response order(const Call &call)
{
    const PartnerBook *book = bookOf(call.request.text("bid"));
    const std::optional<int> number = book ? chapterOfOrder(call, *book) : std::nullopt;
    if (!number)
        return errorPage(404, "页面不存在");
    const Session session = sessionOf(call);
    if (!session.isSignedIn)
        return json(signInData(call, session), session);
    // Such a book is not sold here, even to a signed-in session: submitAnswer records the purchase
    // once the right picture is chosen.
    if (book->checksPicture)
        return json({{"result", "1"}, {"message", "请先完成验证"}}, session);
    Database &database = call.site.database();
    const bool isWhole = call.request.text("whole") == "1" || call.request.text("subscribe") == "1";
    if (isWhole) {
        recordOrder(database, session, *book, 0, 1);
    } else {
        // The count is limited twice, first to the size of the book and then to the chapters left
        // from this one on. In a book of 30 chapters, an order of 10 from chapter 25 records
        // min(10, 30 - 25 + 1) = 6, chapters 25 to 30.
        const int count = std::clamp(int(call.request.number("count", 1)), 1, book->chapterCount);
        recordOrder(database, session, *book, *number,
                    std::min(count, book->chapterCount - *number + 1));
    }
    // The buyer gets the chapter's text as the answer to the order and need not ask for the page
    // again.
    return contentAnswer(*book, *number, session);
}

Response submitAnswer(const Call &call)
{
    const PartnerBook *book = bookOf(call.request.text("bid"));
    const std::optional<int> number = book ? chapterOfOrder(call, *book) : std::nullopt;
    if (!number)
        return errorPage(404, "页面不存在");
    const Session session = sessionOf(call);
    if (!session.isSignedIn)
        return json(signInData(call, session), session);
    // A missing answer reads as 0 and fails like a wrong one. Nothing is recorded, so another try
    // is possible.
    if (call.request.number("answer") != rightAnswer)
        return json({{"result", "1"}, {"message", "验证失败"}}, session);
    // Chapter 0 opens the whole book, whichever chapter the link named; that chapter only decides
    // which text is sent back.
    recordOrder(call.site.database(), session, *book, 0, 1);
    return contentAnswer(*book, *number, session);
}

QString pictureOf(const QString &text, QSize size)
{
    // Each arg call fills the lowest marker left, wherever it occurs, so the calls must follow the
    // order of the numbers. The divisions are in whole numbers: 180 by 50 gives x 90, y 37 and
    // font size 30. The text goes in unescaped.
    return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                   "viewBox=\"0 0 %1 %2\"><rect width=\"%1\" height=\"%2\" fill=\"#f4f1ea\"/>"
                   "<text x=\"%3\" y=\"%4\" font-size=\"%5\" text-anchor=\"middle\" "
                   "font-family=\"sans-serif\" fill=\"#333\">%6</text></svg>")
        .arg(size.width())
        .arg(size.height())
        .arg(size.width() / 2)
        .arg(size.height() * 3 / 4)
        .arg(size.height() * 3 / 5)
        .arg(text);
}

/// The check's pictures are shown only to a signed-in session.
Response verifyPicture(const Call &call)
{
    const Session session = sessionOf(call);
    // The refusal may be the first answer to a new caller, so it carries the cookie. After this
    // test the session came in by its cookie, as a new one is never signed in, and the pictures
    // need no withSession.
    if (!session.isSignedIn)
        return withSession(Response::error(403), session);
    const QString name = call.request.text("pic");
    if (name == "question")
        return Response::svg(pictureOf("7 + 5 = ?", {180, 50}));
    // Text that is not a number reads as 0 and fails the range test below. "3" reads index 2 of
    // the values and shows 12.
    const int index = name.toInt();
    if (index < 1 || index > answerCount)
        return Response::error(404);
    return Response::svg(pictureOf(QString::number(answerValues[size_t(index - 1)]), {40, 30}));
}

/// The carrier: it takes each text message, and tells the site of a sign-in code sent to the
/// service number.
Response carrierMessage(const Call &call)
{
    if (call.request.method != Request::Method::Post)
        return Response::error(405);
    Database &database = call.site.database();
    ensureTables(database);
    const QString recipient = call.request.text("to");
    const QString body = call.request.text("body");
    if (recipient.isEmpty())
        return Response::error(400);
    // Stored before the recipient is compared with the service number, so messages to other
    // numbers are kept too.
    database.execute("INSERT INTO carrier_messages (recipient, body, received) VALUES (?, ?, ?)",
                     {recipient, body, toWire(call.site.now())});
    const QString number = call.site.options().heReadServiceNumber;
    // The recipients may be several, parted by commas, and one entry has to equal the service
    // number in full. Without the first test an unset number would match an empty entry, as in
    // "a,,b".
    if (!number.isEmpty() && recipient.split(',').contains(number)) {
        static const QRegularExpression code("[0-9a-f]{32}");
        const QString rm = code.match(body).captured();
        // The code may stand anywhere in the message, and without one the capture is empty. A code
        // that is not in the table changes no row, and the sender gets the same answer in each
        // case.
        if (!rm.isEmpty())
            database.execute("UPDATE heread_codes SET arrived = 1 WHERE rm = ?", {rm});
    }
    return Response::json({{"result", "0"}});
}

/// The pages that the developer screen tries, answered as the site would in short.
Response developerPage(const Call &call)
{
    const Session session = sessionOf(call);
    // Lower case brings the route's mixed spellings, such as SearchInterface, to the one form that
    // the tests below use. The /sso pattern has no group, so value(0) gives an empty string there,
    // where an index would be out of range.
    const QString page = call.captures.value(0).toLower();
    QJsonObject answer{{"page", page}, {"signedIn", session.isSignedIn}};
    if (page == "activedata")
        answer["active"] = "1";
    else if (page == "statusdata")
        answer["status"] = "serial";
    else if (page == "buydata")
        answer["balance"] = "0.00";
    else if (page == "searchinterface")
        answer["books"] = QJsonArray{QJsonObject{{"bid", "200000001"}, {"bookName", "雾港来信"}}};
    else if (page == "monthlyinterface")
        answer["packages"] = QJsonArray{QJsonObject{{"name", "阅读包月"}, {"price", "5.00"}}};
    else if (page == "consumedata" || page == "sysbookmarkinterface" || page == "commentdata")
        answer["records"] = QJsonArray{};
    // The parameters are written last, so one with the name of a field replaces it: "balance=5"
    // makes buydata answer "5". A page without a branch above, such as myspacedata, answers with
    // the two common fields and these.
    for (auto item = call.request.parameters.begin(); item != call.request.parameters.end(); ++item)
        answer[item.key()] = item.value();
    return json(answer, session);
}

} // namespace

void addHeReadRoutes(Router &router)
{
    router.addPath(Origin::HeRead, "/r/p/viewdata\\.jsp", bookInformation);
    router.addPath(Origin::HeRead, "/r/p/catalogdata\\.jsp", catalogue);
    router.addPath(Origin::HeRead, "/r/cover/(\\w+)\\.svg", cover);
    router.addPath(Origin::HeRead, "/r/p/order\\.jsp", order);
    router.addPath(Origin::HeRead, "/r/p/submit\\.jsp", submitAnswer);
    router.addPath(Origin::HeRead, "/r/p/verifypic\\.jsp", verifyPicture);
    router.addPath(Origin::HeRead,
                   "/r/p/(activedata|statusdata|buydata|SearchInterface|MonthlyInterface|"
                   "myspacedata|BuyTicketInterface|ChangeScoreInterface|SysBookmarkInterface|"
                   "consumedata|commentdata)\\.jsp",
                   developerPage);
    router.addPath(Origin::HeRead, "/sso/p/activedata\\.jsp", developerPage);
    // Both forms of a chapter's address capture the book first and the chapter second, the order
    // in which chapterPage reads them.
    router.addPath(Origin::HeRead, "/r/(\\w+)/(\\w+)/index\\.htm", chapterPage);
    router.addPath(Origin::HeRead, "/r/(\\w+)/(\\w+)\\.htm", chapterPage);
    router.addPath(Origin::HeRead, "/sso/p/logindata\\.jsp", signInDataPage);
    router.addPath(Origin::HeRead, "/sso/smsautoLogin", smsSignIn);
    router.addPath(Origin::HeRead, kCarrierMessagePath, carrierMessage);
}

void addPartnerRoutes(Router &router)
{
    addWoReadRoutes(router);
    addHeReadRoutes(router);
}

} // namespace ql::server
