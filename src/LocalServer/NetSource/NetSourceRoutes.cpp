/*
 * Answers the open web's requests with search pages and book files that are made from the words of
 * the request. A search handler takes the topic out of the query and lists links, several of which
 * carry it; a file handler takes the topic, or a name of its own, and builds a book from the same
 * few passages. The same topic and chapter count therefore give the same text each time, which
 * resumed downloads rely on. Whole files go through file and ranged, while streamed bodies are
 * written after their handler has returned and so hold what they need themselves.
 */
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Storage/StoredRar.h"
#include "LocalServer/Storage/StoredZip.h"
#include "LocalServer/Store/Html.h"

#include <QCryptographicHash>
#include <QThread>
#include <QUrl>

// The open web as the net-source search sees it: a local demonstration in the place of each of the
// three search engines, whose result pages link to book files on sites of this same origin, and
// those files in every form the client must handle (names in the path, in Content-Disposition or
// nowhere, archives, redirects, streams without a length, a slow long file, one that pauses, one
// whose HEAD and GET disagree).

namespace ql::server {

namespace {

using html::escaped;

/// The words that the engines add to a net-source search, left out of the book's name.
const QString searchSuffix = QStringLiteral("小说下载");
// One fixed value for whole files and for the two streams of known length, so that an If-Range
// naming it still matches on a later request.
const QByteArray lastModified = "Tue, 01 Dec 2026 08:00:00 GMT";

/// The slow file: 20 MB in pieces, at about 1.6 MB a second.
constexpr qint64 slowFileSize = 20 << 20;
// 20,971,520 bytes in pieces of 32,768 make 640 pieces; with 20 ms after each, a whole download
// takes at least 12.8 seconds.
constexpr qint64 slowPieceSize = 32 << 10;
constexpr int slowPieceMs = 20;
/// The file that stops for a while after three eighths of it.
constexpr int pauseMs = 1500;

/// The open web's own look, plainer than the store's, so that nobody takes it for the store.
constexpr char webStyle[] = R"(
* { box-sizing: border-box; -webkit-tap-highlight-color: transparent; }
body { margin: 0; background: #f4f5f7; color: #222; font: 15px/1.55 "Noto Sans CJK SC", sans-serif; }
a { color: inherit; text-decoration: none; }
a:active { opacity: .6; }
.bar { display: flex; align-items: center; gap: 10px; padding: 10px 14px; background: #fff;
  border-bottom: 1px solid #e5e6ea; }
.bar b { font-size: 17px; color: #2f6fde; white-space: nowrap; }
.bar span { flex: 1; padding: 6px 12px; border: 1px solid #c9cdd4; border-radius: 18px;
  font-size: 14px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis; }
.hit { display: block; margin: 8px 10px; padding: 10px 12px; background: #fff; border-radius: 8px; }
.hit h3 { margin: 0; font-size: 16px; font-weight: normal; color: #2f6fde; }
.hit p { margin: 2px 0 0; font-size: 12px; color: #1a8a3a; }
.note { margin: 8px 14px; font-size: 13px; color: #777; }
)";

// Only the title is escaped here. The body goes in as markup, so callers escape the text that they
// put into it.
Response htmlPage(const QString &title, const QString &body)
{
    const QString page =
        QString("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                "<title>%1</title><style>%2</style></head><body>%3</body></html>")
            .arg(escaped(title), webStyle, body);
    return {.contentType = "text/html; charset=utf-8", .body = page.toUtf8()};
}

// Turns a query into the name of a book: "灯塔小说下载" gives "灯塔". A query that is empty, or is the
// suffix alone, gives a default name, so that the titles and links built from it are never blank.
QString topicOf(const QString &query)
{
    QString topic = query.trimmed();
    if (topic.endsWith(searchSuffix))
        topic.chop(searchSuffix.size());
    return topic.isEmpty() ? QStringLiteral("无名") : topic;
}

// The name is encoded with its slashes, so that it stays a single path segment, as the [^/]+ of
// the /files/ patterns needs. The handlers decode it again.
QString fileLink(const QString &name)
{
    return "/files/" + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

/// A few short passages of our own, which the books of the open web are made of.
const QStringList &samplePassages()
{
    static const QStringList passages{
        "　　渡口的灯一直亮到后半夜。摆渡的老人说，只要还有人要过河，这盏灯就不灭。",
        "　　她把信折成小小的方块，塞进窗缝里。第二天一早，窗台上多了一枝带露水的栀子。",
        "　　雨停以后，巷子里的青石板泛着光。卖豆花的担子从街口晃过来，吆喝声拖得很长。",
        "　　少年在船头坐了一整天，看潮水涨上来，又退下去，终于明白海是不会等人的。",
        "　　书铺的掌柜从不催人。有人站着读完半本书，他只是添了一回茶，把灯芯挑亮一些。",
        "　　山路转过最后一道弯，村子就在眼前了。炊烟一缕一缕地升起来，像是在招手。",
        "　　那年冬天特别冷，井口结了冰。孩子们却高兴，踩着冰面，一路滑到学堂门口。",
        "　　他在日记的最后一页写道：明天还要早起，还有很多路要走，还有很多书没读。",
    };
    return passages;
}

/// A book of a few chapters about the topic, in our own words.
QByteArray bookText(const QString &topic, int chapterCount = 6)
{
    static const QStringList numerals{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    const QStringList &passages = samplePassages();
    QString text = topic + "\n\n";
    for (int chapter = 0; chapter < chapterCount; ++chapter) {
        // The numerals wrap after ten, so an eleventh chapter would be headed "第一章" again. The
        // callers here ask for six chapters at most.
        text += QString("第%1章\n\n").arg(numerals[chapter % numerals.size()]);
        // Each chapter starts three passages further on, so that neighbours differ: index 0 starts
        // at passage 0, index 1 at 3, index 2 at 6 and index 3 at 9 % 8 = 1. Twelve paragraphs run
        // through all eight passages and then repeat the first four of that run.
        for (int paragraph = 0; paragraph < 12; ++paragraph)
            text += passages[(chapter * 3 + paragraph) % passages.size()] + '\n';
        text += '\n';
    }
    return text.toUtf8();
}

// The first 16 of the digest's 32 hex digits, inside the quotes that an ETag needs. It depends on
// the content alone, so it stays the same between requests and changes with the text.
QByteArray etagOf(const QByteArray &content)
{
    return '"' + QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().left(16) + '"';
}

/// A whole file with its validators, cut as the request's Range asks.
Response file(const Call &call, const QByteArray &type, const QByteArray &content,
              QList<std::pair<QByteArray, QByteArray>> headers = {})
{
    // ranged compares If-Range with these two fields, so they must be in the response before it is
    // called.
    headers.append({"ETag", etagOf(content)});
    headers.append({"Last-Modified", lastModified});
    return ranged(call.request, {.contentType = type, .body = content, .headers = headers});
}

// Two members of three chapters each. Each part's full name is also the topic of its text, so the
// two texts differ in their title line.
QByteArray zipOfTwo(const QString &topic)
{
    StoredZip zip;
    zip.addBytes((topic + "·上部.txt").toUtf8(), bookText(topic + "·上部", 3));
    zip.addBytes((topic + "·下部.txt").toUtf8(), bookText(topic + "·下部", 3));
    return zip.bytes();
}

/// An archive one of whose members would climb out of the folder it is unpacked into.
QByteArray zipThatClimbs(const QString &topic)
{
    StoredZip zip;
    zip.addBytes((topic + ".txt").toUtf8(), bookText(topic, 2));
    // The climbing path stands in the member's name itself, beside an ordinary first member, so
    // one archive holds both kinds of name.
    zip.addBytes("../../" + (topic + "·附录.txt").toUtf8(), bookText(topic + "·附录", 1));
    return zip.bytes();
}

// The member's name is fixed, so the topic shows in the text inside but not in the name of the
// unpacked file.
QByteArray rarOfOne(const QString &topic)
{
    StoredRar rar;
    rar.addBytes("book.txt", bookText(topic, 4));
    return rar.bytes();
}

// One row of a results page. The fields hold plain text: resultRows escapes all three, so escaping
// them earlier would show the entities to the reader.
struct ResultLink
{
    QString title;
    QString href;
    QString note;
};

// The first three links, the mirror and the forum carry the topic and lead to content about it.
// The others have fixed paths, and what they serve does not depend on the search. A new link to
// this origin needs a route in addNetSourceRoutes as well, unless its name is one that namedFile
// can make.
QList<ResultLink> resultsFor(const QString &topic)
{
    const QString book = "《" + topic + "》";
    return {
        {book + "全本 TXT 免费下载", fileLink(topic + ".txt"), "演示书库 · TXT · 全本完结"},
        {book + "上下部合集（ZIP 打包）", fileLink(topic + "合集.zip"),
         "演示书库 · ZIP · 上部、下部两个文本"},
        {book + "RAR 压缩包下载", fileLink(topic + ".rar"), "演示书库 · RAR · 精排版"},
        {book + "精校版", "/down.php?f=book.txt&id=3", "演示下载站 · 精校排版，点击即下"},
        {book + "附件下载", "/attachment/plain", "演示论坛 · 楼主上传的附件"},
        {book + "附件（RAR）", "/attachment/quoted", "演示论坛 · 压缩附件"},
        {book + "网友转存", "/attachment/escape", "演示网盘 · 网友转存的文本"},
        {book + "镜像站下载",
         "/mirror?to=" + QString::fromLatin1(QUrl::toPercentEncoding(fileLink(topic + ".txt"))),
         "演示镜像 · 转到书库下载"},
        {book + "在线生成 TXT", "/chunked/book.txt", "演示书库 · 边生成边下载"},
        {book + "高清大字版（20MB）", "/slow/big.txt", "演示书库 · 20 MB · 下载较慢"},
        {book + "旧版下载", "/gone/book.txt", "演示书库 · 多年前的链接"},
        {book + "打包下载（旧）", "/files/broken.zip", "演示书库 · ZIP · 多年前上传"},
        {book + "离线版", "file:///etc/hostname", "演示 · 指向本机文件的链接"},
        {topic + "吧 · 书友讨论",
         "/site/forum.html?topic=" + QString::fromLatin1(QUrl::toPercentEncoding(topic)),
         "演示论坛 · 网页"},
    };
}

QString resultRows(const QList<ResultLink> &links)
{
    QString rows;
    for (const ResultLink &link : links) {
        // One arg call fills all three markers in a single pass. With chained calls the encoded
        // href would be scanned again, and the "%20" of an encoded space would be taken for a
        // marker.
        rows += QString("<a class=\"hit\" href=\"%1\"><h3>%2</h3><p>%3</p></a>")
                    .arg(escaped(link.href), escaped(link.title), escaped(link.note));
    }
    return rows;
}

/// Some engines write their links by script.
QString scriptedRow(const QString &topic)
{
    // This link is in the page only as script text, so a client that reads the markup without
    // running the script finds no anchor for it.
    const QString href = fileLink(topic + "·番外.txt");
    return QString("<div id=\"scripted\"></div><script>"
                   "var a = document.createElement('a'); a.className = 'hit';"
                   "a.href = '%1'; a.innerHTML = '<h3>%2</h3><p>演示书库 · 番外篇</p>';"
                   "document.getElementById('scripted').appendChild(a);</script>")
        .arg(href, escaped("《" + topic + "》番外 TXT"));
}

/// A results page of the local demonstration, whichever engine the client asked.
Response resultPage(const Call &call, const QString &queryKey)
{
    // The page shows the query as it was typed, while the links use the topic cut from it. A
    // missing parameter reads as an empty query and still gives a full page, for the default name.
    const QString query = call.request.text(queryKey);
    const QString topic = topicOf(query);
    return htmlPage(query + " - 本地演示搜索",
                    QString("<div class=\"bar\"><b>本地演示</b><span>%1</span></div>"
                            "<p class=\"note\">本机演示：结果和书都来自本地演示站点</p>%2%3")
                        .arg(escaped(query), resultRows(resultsFor(topic)), scriptedRow(topic)));
}

// The presence of "q" decides, not its value: an empty "q" is still the one searched for.
Response pathSearch(const Call &call)
{
    // Two engines share the path and differ by the query's key.
    return resultPage(call, call.request.parameters.contains("q") ? "q" : "word");
}

Response listSearch(const Call &call)
{
    return resultPage(call, "keyword");
}

// Makes the file from its name: the extension picks the format and the stem becomes the topic.
// There is no list of files to keep in step with the links.
Response namedFile(const Call &call)
{
    const QString name = QUrl::fromPercentEncoding(call.captures[0].toUtf8());
    // Without a dot this is -1; left and mid then both return the whole name, so "readme" counts
    // as its own extension and ends at the 404.
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = name.left(dot);
    const QString extension = name.mid(dot + 1).toLower();
    // The two fixed names are tested before the extensions, or the zip branch would build an
    // ordinary archive for them. This one has the signature of a ZIP entry followed by one
    // repeated byte, so a look at the first bytes accepts it and unpacking fails.
    if (name == "broken.zip")
        return file(call, "application/zip", QByteArray("PK\3\4") + QByteArray(200, '\x5a'));
    if (name == "climbing.zip")
        return file(call, "application/zip", zipThatClimbs("越界"));
    if (extension == "txt")
        return file(call, "text/plain; charset=utf-8", bookText(stem));
    // resultsFor adds "合集" to the topic for this link, and those two characters come off again:
    // "灯塔合集.zip" holds "灯塔·上部" and "灯塔·下部".
    if (extension == "zip")
        return file(call, "application/zip", zipOfTwo(stem.chopped(stem.endsWith("合集") ? 2 : 0)));
    if (extension == "rar")
        return file(call, "application/x-rar-compressed", rarOfOne(stem));
    return Response::error(404);
}

// The file's name stands only in the query and the type is the generic one, so the path tells a
// client nothing but "down.php". The link's id is not read.
Response downloadScript(const Call &call)
{
    if (call.request.text("f") != "book.txt")
        return Response::error(404);
    return file(call, "application/octet-stream", bookText("精校版"));
}

Response attachment(const Call &call)
{
    const QString kind = call.captures[0];
    if (kind == "plain")
        return file(call, "application/octet-stream", bookText("附件"),
                    {{"Content-Disposition", "attachment; filename=book.txt"}});
    // RAR bytes under the type text/html: only the quoted file name and the content itself tell
    // what this is.
    if (kind == "quoted")
        return file(call, "text/html", rarOfOne("附件"),
                    {{"Content-Disposition", "attachment; filename=\"book.rar\""}});
    // The name climbs two folders up, so a client that joins it to its download folder as it
    // stands ends up outside that folder.
    if (kind == "escape")
        return file(call, "text/plain", bookText("越界"),
                    {{"Content-Disposition", "attachment; filename=\"../../x.txt\""}});
    return Response::error(404);
}

Response mirror(const Call &call)
{
    // The parameter was decoded once but keeps the encoding of fileLink, because resultsFor
    // encoded the finished link a second time. A space in the topic travels as "%2520" and arrives
    // here as "%20", as a Location needs it.
    Response moved{.status = 302, .contentType = "text/plain", .body = "moved"};
    moved.headers.append(
        {"Location", call.site.url(Origin::OpenWeb, call.request.text("to")).toUtf8()});
    return moved;
}

Response chunked(const Call &)
{
    const QByteArray content = bookText("分块");
    // The lambda holds the text by value, since it runs when this handler's locals are gone. No
    // length is set, so the answer does not go through ranged, and the length argument is ignored.
    auto stream = std::make_shared<Stream>(
        Stream{.write = [content](qint64 offset, qint64, const Sink &sink) {
            constexpr qint64 piece = 1024;
            // mid shortens the last piece by itself: 2,500 bytes go out as 1,024, 1,024 and 452.
            for (qint64 at = offset; at < content.size(); at += piece) {
                if (!sink(content.mid(at, piece)))
                    return false;
            }
            return true;
        }});
    return {.contentType = "text/plain; charset=utf-8", .stream = stream};
}

/// The byte at a place of the slow file: the sample passages over and over, so any range can be
/// made.
QByteArray slowBytes(qint64 offset, qint64 length)
{
    // A byte depends only on its place modulo the size of this block, so a range from any offset
    // continues exactly what an earlier download received. The block is counted in bytes, so a
    // piece may begin or end inside a character.
    static const QByteArray line = (samplePassages().join('\n') + '\n').toUtf8();
    QByteArray bytes;
    bytes.reserve(length);
    for (qint64 at = offset; at < offset + length; ++at)
        bytes.append(line.at(at % line.size()));
    return bytes;
}

Response slowFile(const Call &call)
{
    auto stream = std::make_shared<Stream>(
        Stream{.length = slowFileSize, .write = [](qint64 offset, qint64 length, const Sink &sink) {
                   for (qint64 at = offset; at < offset + length; at += slowPieceSize) {
                       // The last piece is cut to what was asked for: a range of 70,000 bytes goes
                       // out as 32,768, 32,768 and 4,464.
                       if (!sink(slowBytes(at, std::min(slowPieceSize, offset + length - at))))
                           return false;
                       // This sleep sets the pace. It belongs in the writer; in the handler it
                       // would run under the server's request lock.
                       QThread::msleep(slowPieceMs);
                   }
                   return true;
               }});
    // The tag is a fixed text, as the content is never held whole and cannot be hashed like the
    // other files. Whoever changes the bytes has to change the tag by hand.
    return ranged(call.request,
                  {.contentType = "text/plain; charset=utf-8",
                   .headers = {{"ETag", "\"slow-1\""}, {"Last-Modified", lastModified}},
                   .stream = stream});
}

/// The whole TXT of a topic, which stops for a while after three eighths.
Response pausingFile(const Call &call)
{
    const QString name = QUrl::fromPercentEncoding(call.captures[0].toUtf8());
    const QByteArray content = bookText(name.left(name.lastIndexOf('.')));
    // Counted on the whole file, not on the range: for 8,000 bytes it is 3,000. A range of 5,000
    // bytes from 2,000 sends 1,000, waits, then sends 4,000. A range that starts at 3,000 or later
    // does not wait; one that starts earlier does, even if it ends before 3,000.
    const qint64 pausePoint = content.size() * 3 / 8;
    auto stream = std::make_shared<Stream>(
        Stream{.length = content.size(),
               .write = [content, pausePoint](qint64 offset, qint64 length, const Sink &sink) {
                   const qint64 end = offset + length;
                   if (offset < pausePoint) {
                       if (!sink(content.mid(offset, std::min(end, pausePoint) - offset)))
                           return false;
                       // Fifteen waits of 100 ms, each followed by an empty piece. One long sleep
                       // would learn only at its end that the client has gone or the server is
                       // stopping.
                       for (int waited = 0; waited < pauseMs; waited += 100) {
                           QThread::msleep(100);
                           if (!sink({}))
                               return false;
                       }
                       // For a range that ended before the pause point this makes offset equal to
                       // end, and the last line then sends nothing.
                       offset = std::min(end, pausePoint);
                   }
                   return offset >= end || sink(content.mid(offset, end - offset));
               }});
    return ranged(call.request,
                  {.contentType = "text/plain; charset=utf-8",
                   .headers = {{"ETag", etagOf(content)}, {"Last-Modified", lastModified}},
                   .stream = stream});
}

// HEAD answers 200 for a short text, while any other method gets 404, so a link that passed a
// check by HEAD still fails when it is fetched.
Response gone(const Call &call)
{
    if (call.request.method == Request::Method::Head)
        return {.contentType = "text/plain", .body = bookText("失效", 1)};
    return Response::error(404);
}

Response forum(const Call &call)
{
    const QString topic = topicOf(call.request.text("topic"));
    return htmlPage(
        topic + "吧",
        QString("<div class=\"bar\"><b>%1吧</b></div><p class=\"note\">本地演示论坛："
                "书友们在这里交流《%1》，也分享各自找到的版本。</p>%2")
            .arg(escaped(topic), resultRows({{"楼主分享：《" + topic + "》TXT",
                                              fileLink(topic + ".txt"), "演示论坛 · TXT"}})));
}

/// The developer screen's download test: a page, and one book as text and as an archive.
Response testDownload(const Call &call)
{
    // The route admits three names, and the one left over, lighthouse.html, gives the page. Its
    // links are absolute, so from the copy below /mirror they lead to /downloads/.
    const QString name = call.captures[0];
    if (name == "lighthouse.txt")
        return file(call, "text/plain; charset=utf-8", bookText("灯塔来信"));
    if (name == "lighthouse.rar")
        return file(call, "application/x-rar-compressed", rarOfOne("灯塔来信"));
    return htmlPage("灯塔来信 下载",
                    resultRows({{"灯塔来信 TXT", "/downloads/lighthouse.txt", "演示书库 · TXT"},
                                {"灯塔来信 RAR", "/downloads/lighthouse.rar", "演示书库 · RAR"}}));
}

} // namespace

// Handlers read a pattern's groups from call.captures, counted from 0. A capturing group added in
// front would shift what they read, so groups that only bracket are written with "?:".
void addNetSourceRoutes(Router &router)
{
    router.addPath(Origin::OpenWeb, "/s", pathSearch);
    router.addPath(Origin::OpenWeb, "/web/searchList.jsp", listSearch);
    // A .txt name fits this pattern and the next, and the narrower one is registered first.
    // namedFile would give the same text for it, but without the pause.
    router.addPath(Origin::OpenWeb, R"(/files/([^/]+\.txt))", pausingFile);
    router.addPath(Origin::OpenWeb, R"(/files/([^/]+))", namedFile);
    router.addPath(Origin::OpenWeb, "/down.php", downloadScript);
    router.addPath(Origin::OpenWeb, "/attachment/(plain|quoted|escape)", attachment);
    router.addPath(Origin::OpenWeb, "/mirror", mirror);
    router.addPath(Origin::OpenWeb, "/chunked/book.txt", chunked);
    router.addPath(Origin::OpenWeb, "/slow/big.txt", slowFile);
    router.addPath(Origin::OpenWeb, "/gone/book.txt", gone);
    router.addPath(Origin::OpenWeb, "/site/forum.html", forum);
    router.addPath(Origin::OpenWeb, R"((?:/mirror)?/downloads/(lighthouse\.(?:html|txt|rar)))",
                   testDownload);
}

} // namespace ql::server
