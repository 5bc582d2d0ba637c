#include "LocalServer/Store/Html.h"

#include <QUrl>

namespace ql::server::html {

namespace {

/// One style sheet for every page: the phone's width, one accent colour, hairlines, and a pressed
/// state on whatever can be tapped.
constexpr char styleSheet[] = R"(
* { box-sizing: border-box; -webkit-tap-highlight-color: transparent; }
body { margin: 0; background: #f5f5f5; color: #333; font: 15px/1.6 "Noto Sans CJK SC", sans-serif; }
a { color: inherit; text-decoration: none; }
a:active, .button:active { opacity: .6; }
header.banner { margin: 12px 16px; padding: 20px; border-radius: 10px; color: #fff;
  background: linear-gradient(120deg, #f5681c, #f9a15b); }
header.banner h1 { margin: 0 0 4px; font-size: 20px; }
header.banner p { margin: 0; font-size: 13px; opacity: .9; }
section { margin: 0 0 12px; background: #fff; }
section > h2 { margin: 0; padding: 14px 16px 6px; font-size: 16px; }
.tags { display: flex; flex-wrap: wrap; gap: 8px; padding: 8px 16px 16px; }
.tags a { padding: 4px 14px; border-radius: 14px; background: #f2f2f2; font-size: 13px; color: #555; }
.grid { display: grid; grid-template-columns: repeat(3, 1fr); gap: 16px 12px; padding: 8px 16px 16px; }
.grid img { width: 100%; aspect-ratio: 3 / 4; border-radius: 4px; box-shadow: 0 1px 3px #0002; }
.grid span { display: block; font-size: 13px; margin-top: 6px; overflow: hidden;
  white-space: nowrap; text-overflow: ellipsis; }
.row { display: flex; gap: 12px; padding: 12px 16px; border-top: 1px solid #eee; }
.row img { width: 64px; height: 85px; border-radius: 4px; flex: none; box-shadow: 0 1px 3px #0002; }
.row h3 { margin: 0; font-size: 15px; }
.row p { margin: 2px 0 0; font-size: 12px; color: #999; display: -webkit-box;
  -webkit-line-clamp: 2; -webkit-box-orient: vertical; overflow: hidden; }
.detail { display: flex; gap: 16px; padding: 20px 16px; }
.detail img { width: 96px; height: 128px; border-radius: 4px; box-shadow: 0 2px 6px #0003; }
.detail h1 { margin: 0 0 6px; font-size: 19px; }
.detail p { margin: 2px 0; font-size: 13px; color: #888; }
.price { color: #f5681c; }
.price span { white-space: nowrap; }
.summary { margin: 0; padding: 14px 16px 16px; font-size: 14px; color: #555; }
.actions { display: flex; gap: 10px; padding: 0 16px 16px; }
.button { flex: 1; display: block; text-align: center; padding: 9px 0; border-radius: 6px;
  border: 1px solid #f5681c; color: #f5681c; font-size: 14px; background: #fff; }
.button.primary { background: #f5681c; color: #fff; }
.button.done { border-color: #ddd; color: #aaa; pointer-events: none; }
.list a { display: flex; justify-content: space-between; align-items: center; padding: 11px 16px;
  border-top: 1px solid #eee; font-size: 14px; }
.list a small { color: #aaa; }
.list a small.lock { color: #f5681c; }
.comment { padding: 12px 16px; border-top: 1px solid #eee; font-size: 14px; }
.comment b { display: block; font-size: 13px; color: #888; font-weight: normal; }
.account { display: flex; align-items: center; gap: 14px; }
.account img { width: 56px; height: 56px; border-radius: 50%; background: #fff; }
.balance { display: grid; grid-template-columns: 1fr 1fr; text-align: center; padding: 14px 0; }
.balance b { display: block; font-size: 20px; color: #f5681c; }
.balance span { font-size: 12px; color: #999; }
.products { display: grid; grid-template-columns: 1fr 1fr; gap: 12px; padding: 8px 16px 16px; }
.products a { border: 1px solid #eee; border-radius: 8px; padding: 14px 8px; text-align: center; }
.products b { display: block; font-size: 17px; }
.products span { font-size: 13px; color: #f5681c; }
.note { padding: 12px 16px 24px; font-size: 12px; color: #999; }
.empty { padding: 48px 16px; text-align: center; color: #999; }
)";

} // namespace

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString page(const QString &title, const QString &body)
{
    return QString("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                   "<title>%1</title><style>%2</style></head><body>%3</body></html>")
        .arg(escaped(title), styleSheet, body);
}

QString callback(const QString &name, const QList<std::pair<QString, QString>> &pairs)
{
    QString link = "quillane://" + name;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        link += (i == 0 ? '?' : '&') + pairs[i].first + '='
                + QString::fromLatin1(QUrl::toPercentEncoding(pairs[i].second));
    }
    return escaped(link);
}

} // namespace ql::server::html
