#pragma once

#include <QJsonObject>

namespace ql::server {

class Site;
struct StoreBook;
struct StoreChapter;

/// A book and a chapter as the client's records read them.
QJsonObject bookRecord(const Site &site, const StoreBook &book);
QJsonObject chapterRecord(const StoreBook &book, const StoreChapter &chapter);

} // namespace ql::server
