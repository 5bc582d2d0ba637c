#include "LocalServer/Catalogue/Records.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "LocalServer/Pictures/Pictures.h"
#include "LocalServer/Promotion/Rewards.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Store/Html.h"
#include "LocalServer/Trade/Entitlements.h"
#include "LocalServer/Trade/Products.h"

#include <QSet>
#include <QUrl>

// The store's web pages. Each is a phone page whose links lead to further pages of the store, with
// the caller's query passed on, or call back into the application through "quillane://".

namespace ql::server {

namespace {

using html::escaped;

/// How many chapters a book's page lists before it links to the reader.
constexpr qsizetype listedChapters = 20;

/// The keys of the caller's query that every further page of the store needs again.
QString passedQuery(const Call &call)
{
    QString query;
    for (const char *key : {"ak", "tk", "lw", "ism", "vsn", "isft", "apptype", "cid"}) {
        query += (query.isEmpty() ? '?' : '&') + QString(key) + '='
                 + QString::fromLatin1(QUrl::toPercentEncoding(call.request.text(key)));
    }
    return query;
}

QString storeLink(const Call &call, const QString &path)
{
    return escaped(call.site.url(path) + passedQuery(call));
}

QString detailPath(const StoreBook &book)
{
    return QString("/BookDetail/index/%1.chtml").arg(book.id);
}

QString coverOf(const Call &call, const StoreBook &book)
{
    return escaped(call.site.url(coverPath(book)));
}

/// The book as the application's callbacks take it: {"dt": [record]}, with the chapter that a
/// callback opens as `oid`.
QString bookParameter(const Call &call, const StoreBook &book, qint64 chapterNumber = 1)
{
    QJsonObject record = bookRecord(call.site, book);
    record["oid"] = chapterNumber;
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"dt", QJsonArray{record}}}).toJson(QJsonDocument::Compact));
}

/// The chapters the reader gets: a partner's book has its chapters at the partner, and only an
/// introduction in its own file.
qsizetype chapterCountOf(const StoreBook &book)
{
    const PartnerBook *partner = !book.woid.isEmpty()   ? woReadBook(book.woid)
                                 : !book.heid.isEmpty() ? heReadBook(book.heid)
                                                        : nullptr;
    return partner ? partner->chapterCount : book.chapters.size();
}

QString gridOf(const Call &call, const QList<const StoreBook *> &books)
{
    QString grid = "<div class=\"grid\">";
    for (const StoreBook *book : books) {
        grid += QString("<a href=\"%1\"><img src=\"%2\" alt=\"\"><span>%3</span></a>")
                    .arg(storeLink(call, detailPath(*book)), coverOf(call, *book),
                         escaped(book->title));
    }
    return grid + "</div>";
}

QString rowsOf(const Call &call, const QList<const StoreBook *> &books)
{
    if (books.isEmpty())
        return "<div class=\"empty\">没有找到相关书籍</div>";
    QString rows;
    for (const StoreBook *book : books) {
        rows += QString("<a class=\"row\" href=\"%1\"><img src=\"%2\" alt=\"\"><div><h3>%3</h3>"
                        "<p>%4 · %5 · %6章</p><p>%7</p></div></a>")
                    .arg(storeLink(call, detailPath(*book)), coverOf(call, *book),
                         escaped(book->title), escaped(book->author), escaped(book->category))
                    .arg(chapterCountOf(*book))
                    .arg(escaped(book->summary));
    }
    return rows;
}

QStringList categoriesOf(const Catalogue &catalogue)
{
    QStringList categories;
    for (const StoreBook *book : catalogue.books()) {
        if (!categories.contains(book->category))
            categories.append(book->category);
    }
    return categories;
}

QString subjectTags(const Call &call)
{
    QString tags = "<div class=\"tags\">";
    for (const QString &category : categoriesOf(call.site.catalogue())) {
        const QString path =
            "/Class/Subject/" + QString::fromLatin1(QUrl::toPercentEncoding(category)) + ".chtml";
        tags += QString("<a href=\"%1\">%2</a>").arg(storeLink(call, path), escaped(category));
    }
    return tags + "</div>";
}

/// The way into the application's audiobook zone.
QString audiobookLink()
{
    return QString("<section class=\"list\"><a href=\"%1\"><span>有声书 · 听书专区</span>"
                   "<small>›</small></a></section>")
        .arg(html::callback("OpenAudiobook"));
}

Response htmlPage(const QString &title, const QString &body)
{
    return {.contentType = "text/html; charset=utf-8", .body = html::page(title, body).toUtf8()};
}

Response home(const Call &call)
{
    const QList<const StoreBook *> books = call.site.catalogue().books();
    QList<const StoreBook *> newest = books;
    std::ranges::sort(
        newest, [](const StoreBook *a, const StoreBook *b) { return a->updated > b->updated; });
    return htmlPage("墨屿书城",
                    "<header class=\"banner\"><h1>墨屿书城</h1><p>岛上的故事，一章一章写给你。</p>"
                    "</header><section><h2>分类</h2>"
                        + subjectTags(call) + "</section>" + audiobookLink()
                        + "<section><h2>编辑精选</h2>" + gridOf(call, books)
                        + "</section><section><h2>最近更新</h2>" + rowsOf(call, newest)
                        + "</section>");
}

QString chapterList(const Call &call, const StoreBook &book, const Entitlements &entitlements)
{
    QString list = "<div class=\"list\">";
    for (const StoreChapter &chapter : book.run(1, listedChapters)) {
        const QString state =
            chapter.price == 0                ? "<small>免费</small>"
            : entitlements.hasBought(chapter) ? "<small>已购</small>"
            : entitlements.mayRead(chapter)
                ? "<small>会员免费</small>"
                : QString("<small class=\"lock\">%1 书币</small>").arg(chapter.price);
        list += QString("<a href=\"%1\"><span>%2</span>%3</a>")
                    .arg(html::callback("VolumeRead",
                                        {{"rdt", bookParameter(call, book, chapter.number)}}),
                         escaped(chapter.title), state);
    }
    return list + "</div>";
}

QString priceLine(const StoreBook &book)
{
    if (!book.isCharged())
        return "<p class=\"price\">全本免费</p>";
    if (book.isWholeRead())
        return QString("<p class=\"price\">整本 %1 书币</p>").arg(book.chapters.front().price);
    const auto paid = std::ranges::find_if(
        book.chapters, [](const StoreChapter &chapter) { return chapter.price > 0; });
    // Each clause keeps to one line, so that a narrow window breaks the line between them.
    return QString("<p class=\"price\"><span>前 %1 章免费，</span>"
                   "<span>之后每章 %2 书币%3</span>%4</p>")
        .arg(paid - book.chapters.begin())
        .arg(paid->price)
        .arg(book.chargesVip ? "" : "，")
        .arg(book.chargesVip ? "" : "<span>会员免费</span>");
}

bool isOnOnlineShelf(const Call &call, const StoreBook &book)
{
    return call.account
           && !call.site.database()
                   .selectOne("SELECT bsid FROM shelf WHERE account = ? AND bkid = ?",
                              {call.account->id, QString::number(book.id)})
                   .isEmpty();
}

/// A book that the reader's online shelf holds already is not offered for it again. The offer
/// names its book, so that the application can show it as done once the book is on the shelf
/// without a reload of the page.
QString shelfButton(const Call &call, const StoreBook &book,
                    const QList<std::pair<QString, QString>> &rdt)
{
    const QString shelved = "已在书架";
    if (isOnOnlineShelf(call, book))
        return QString("<span class=\"button done\">%1</span>").arg(shelved);
    return QString("<a class=\"button\" href=\"%1\" data-shelf-book=\"%2\" "
                   "data-shelved-text=\"%3\">加入书架</a>")
        .arg(html::callback("collectBook", rdt), QString::number(book.id), shelved);
}

QString bookActions(const Call &call, const StoreBook &book)
{
    const QList<std::pair<QString, QString>> rdt{{"rdt", bookParameter(call, book)}};
    if (book.isWholeRead()) {
        return QString("<div class=\"actions\"><a class=\"button primary\" href=\"%1\">整本下载</a>"
                       "%2</div>")
            .arg(html::callback("wholeRead", rdt), shelfButton(call, book, rdt));
    }
    return QString("<div class=\"actions\"><a class=\"button primary\" href=\"%1\">在线阅读</a>"
                   "%2<a class=\"button\" href=\"%3\">下载免费章节</a></div>")
        .arg(html::callback("onlineRead", rdt), shelfButton(call, book, rdt),
             html::callback("bacthChapterFree", rdt));
}

/// A book that an operator serves: its chapters, prices and sales are the operator's, so the page
/// offers reading and the shelf only.
Response partnerBookDetail(const Call &call, const StoreBook &book)
{
    const QList<std::pair<QString, QString>> rdt{{"rdt", bookParameter(call, book)}};
    QString operators;
    if (!book.woid.isEmpty())
        operators += "沃阅读";
    if (!book.heid.isEmpty())
        operators += operators.isEmpty() ? "和阅读" : "、和阅读";
    QString body =
        QString("<div class=\"detail\" style=\"background:#fff\"><img src=\"%1\" alt=\"\"><div>"
                "<h1>%2</h1><p>%3 著</p><p>%4 · %5</p><p>由%6提供</p></div></div>")
            .arg(coverOf(call, book), escaped(book.title), escaped(book.author),
                 escaped(book.category), book.isFinished ? "已完结" : "连载中", operators);
    body += QString("<section><p class=\"summary\">%1</p><div class=\"actions\">"
                    "<a class=\"button primary\" href=\"%2\">在线阅读</a>%3</div></section>")
                .arg(escaped(book.summary), html::callback("onlineRead", rdt),
                     shelfButton(call, book, rdt));
    return htmlPage(book.title, body);
}

Response bookDetail(const Call &call)
{
    const StoreBook *book = call.site.catalogue().book(call.captures[0].toLongLong());
    if (!book)
        return htmlPage("书籍不存在", "<div class=\"empty\">这本书已经下架了</div>");
    const Account account = call.account.value_or(Account());
    const Entitlements entitlements(call.site, account, *book);

    if (book->isPartnerBook())
        return partnerBookDetail(call, *book);
    QString body =
        QString("<div class=\"detail\" style=\"background:#fff\"><img src=\"%1\" alt=\"\"><div>"
                "<h1>%2</h1><p>%3 著</p><p>%4 · %5 · 共 %6 章</p>%7</div></div>")
            .arg(coverOf(call, *book), escaped(book->title), escaped(book->author),
                 escaped(book->category), book->isFinished ? "已完结" : "连载中")
            .arg(book->chapters.size())
            .arg(priceLine(*book));
    body += "<section><p class=\"summary\">" + escaped(book->summary) + "</p>"
            + bookActions(call, *book) + "</section>";
    if (!book->isWholeRead())
        body += "<section><h2>目录</h2>" + chapterList(call, *book, entitlements) + "</section>";
    body += QString("<section><div class=\"list\"><a href=\"%1\"><span>在全网找这本书</span>"
                    "<small>›</small></a></div></section>")
                .arg(html::callback("NetSearch", {{"rdt", bookParameter(call, *book)}}));
    body += QString("<section><h2>书友评论</h2><div class=\"list\"><a href=\"%1\">"
                    "<span>查看全部评论</span><small>›</small></a></div></section>")
                .arg(storeLink(call, QString("/BookDetail/Comment/%1.chtml").arg(book->id)));
    return htmlPage(book->title, body);
}

Response comments(const Call &call)
{
    const StoreBook *book = call.site.catalogue().book(call.captures[0].toLongLong());
    if (!book)
        return htmlPage("书籍不存在", "<div class=\"empty\">这本书已经下架了</div>");
    static const QList<std::pair<QString, QString>> samples{
        {"潮汐", "读到半夜，窗外正好下雨。"},
        {"北岸", "文字很干净，像岛上的风。等更新。"},
        {"小满的轮子", "第三章那段写得真好，反复看了几遍。"},
    };
    QString body = "<section><h2>" + escaped(book->title) + " · 书友评论</h2>";
    for (const auto &[reader, text] : samples)
        body += "<div class=\"comment\"><b>" + reader + "</b>" + text + "</div>";
    return htmlPage("书友评论", body + "</section>");
}

Response searchResults(const Call &call)
{
    const QString keyword = call.request.text("keyword");
    const QString netSearch =
        QString("<section><div class=\"list\"><a href=\"%1\"><span>没找到想要的？全网搜索“%2”"
                "</span><small>›</small></a></div></section>")
            .arg(html::callback("keywordnetsearch", {{"keyword", keyword}}), escaped(keyword));
    return htmlPage("搜索结果", "<section><h2>“" + escaped(keyword) + "”的搜索结果</h2>"
                                    + rowsOf(call, call.site.catalogue().search(keyword))
                                    + "</section>" + netSearch);
}

Response subject(const Call &call)
{
    const QString category = call.captures[0];
    QList<const StoreBook *> books;
    for (const StoreBook *book : call.site.catalogue().books()) {
        if (book->category == category)
            books.append(book);
    }
    return htmlPage(category, "<section><h2>" + escaped(category) + "</h2>" + rowsOf(call, books)
                                  + "</section>");
}

Response signedOut()
{
    return htmlPage("请先登录", "<div class=\"empty\">登录后才能查看</div>");
}

QString vipLine(const Site &site, const Account &account)
{
    return account.isVipOn(site.today()) ? "会员至 " + toWire(account.vipUntil) : "未开通会员";
}

/// The client sends an avatar's whole address; the server's own pictures are also known by path.
QString avatarAddress(const Site &site, const Account &account)
{
    if (account.avatar.isEmpty())
        return site.url("/Content/Images/UserAvator/1.png");
    return account.avatar.startsWith('/') ? site.url(account.avatar) : account.avatar;
}

Response userCentre(const Call &call)
{
    if (!call.account)
        return signedOut();
    const Account &account = *call.account;
    const QString name = account.nickname.isEmpty() ? account.name : account.nickname;
    QString body =
        QString("<header class=\"banner account\"><img src=\"%1\" alt=\"\"><div><h1>%2</h1>"
                "<p>%3</p></div></header>"
                "<section class=\"balance\"><a href=\"%4\"><b>%5</b><span>书币 · 充值</span></a>"
                "<a href=\"%6\"><b>VIP</b><span>%7</span></a></section>")
            .arg(escaped(avatarAddress(call.site, account)), escaped(name),
                 escaped(vipLine(call.site, account)), html::callback("FastPay"))
            .arg(account.coins)
            .arg(html::callback("VipInfo"),
                 account.isVipOn(call.site.today()) ? "续费会员" : "开通会员");
    body +=
        QString("<section class=\"list\"><a href=\"%4\"><span>编辑资料</span><small>›</small></a>"
                "<a href=\"%1\"><span>每日任务</span><small>›</small></a>"
                "<a href=\"%2\"><span>我的书架</span><small>›</small></a>"
                "<a href=\"%3\"><span>逛逛书城</span><small>›</small></a>"
                "<a href=\"%5\"><span>有声书</span><small>›</small></a></section>")
            .arg(storeLink(call, "/user/task"), html::callback("OpenBookShelf"),
                 html::callback("OpenBookCity"), html::callback("UserLoginOut"),
                 html::callback("OpenAudiobook"));
    return htmlPage("用户中心", body + "<p class=\"note\">" + playMoneyNote + "</p>");
}

Response tasks(const Call &call)
{
    if (!call.account)
        return signedOut();
    const SignInWeek week = signInWeek(call.site, *call.account);
    const bool hasGift = hasClaimed(call.site, *call.account, newUserGift);
    const QString body =
        QString("<section><h2>每日任务</h2><div class=\"list\">"
                "<a href=\"%1\"><span>每日签到</span><small>%2</small></a>"
                "<a href=\"%1\"><span>新手礼包</span><small>%3</small></a>"
                "<a href=\"%4\"><span>分享一本书</span><small>去分享</small></a></div></section>")
            .arg(html::callback("ShowMessage", {{"message", "请在书架的签到页完成"}}),
                 week.hasSignedToday ? QString("已连续签到 %1 天").arg(week.days) : "今日未签到",
                 hasGift ? "已领取" : "待领取", html::callback("OpenBookCity"));
    return htmlPage("每日任务", body);
}

/// The products of one type, each a callback that buys it in the application.
Response productPage(const Call &call, ProductType type, const QString &title)
{
    if (!call.account)
        return signedOut();
    QString grid = "<div class=\"products\">";
    for (const Product &product : products()) {
        if (product.type != type)
            continue;
        const QString link =
            html::callback("applePayItem", {{"type", QString::number(int(product.type))},
                                            {"index", QString::number(product.index)}});
        grid += QString("<a href=\"%1\"><b>%2</b><span>¥%3</span></a>")
                    .arg(link, escaped(product.name))
                    .arg(product.yuan);
    }
    const QString state = type == ProductType::Vip
                              ? vipLine(call.site, *call.account)
                              : QString("余额 %1 书币").arg(call.account->coins);
    return htmlPage(title, QString("<header class=\"banner\"><h1>%1</h1><p>%2</p></header>"
                                   "<section>%3</div></section><p class=\"note\">%4</p>")
                               .arg(escaped(title), escaped(state), grid, playMoneyNote));
}

Response topUp(const Call &call)
{
    return productPage(call, ProductType::Coins, "书币充值");
}

Response vip(const Call &call)
{
    return productPage(call, ProductType::Vip, "开通会员");
}

} // namespace

void addStorePageRoutes(Router &router)
{
    router.addPath("/home/choice", home);
    router.addPath(R"(/BookDetail/index/(\d+)\.chtml)", bookDetail);
    router.addPath(R"(/BookDetail/Comment/(\d+)\.chtml)", comments);
    router.addPath("/Search/List", searchResults);
    router.addPath(R"(/Class/Subject/([^/]+)\.chtml)", subject);
    router.addPath("/user/index", userCentre);
    router.addPath("/user/task", tasks);
    router.addPath("/User/PaywayIos", topUp);
    router.addPath("/User/VipBuy", vip);
}

} // namespace ql::server
