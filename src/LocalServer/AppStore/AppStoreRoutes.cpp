#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Store/Html.h"

// The application store's pages of the application, which the about screen opens to be rated.
// There is no store to rate in, so the pages say what the application is and where to write.

namespace ql::server {

namespace {

Response htmlResponse(const QString &title, const QString &body)
{
    Response response;
    response.contentType = "text/html; charset=utf-8";
    response.body = html::page(title, body).toUtf8();
    return response;
}

Response productPage(const Call &call)
{
    const QString reviews = call.site.url("/app/" + call.captures.value(0) + "/reviews");
    return htmlResponse(
        "墨屿小说",
        QString("<section><h2>墨屿小说</h2>"
                "<p class=\"summary\">书架、排版安静的阅读器、书城与听书。</p>"
                "<div class=\"list\"><a href=\"%1\"><span>评分与评论</span><small>›</small></a>"
                "</div></section>")
            .arg(html::escaped(reviews)));
}

Response reviewsPage(const Call &)
{
    return htmlResponse(
        "评分与评论",
        "<section><h2>评分与评论</h2><p class=\"summary\">这是本机的应用商店替身，不能在这里打分。"
        "喜欢墨屿，或有话想说，请在书架的菜单里选“用户反馈”告诉我们。</p></section>");
}

} // namespace

void addAppStoreRoutes(Router &router)
{
    router.addPath(R"(/app/([A-Za-z0-9]+))", productPage);
    router.addPath(R"(/app/([A-Za-z0-9]+)/reviews)", reviewsPage);
}

} // namespace ql::server
