#pragma once

#include <QJsonObject>

namespace ql::server {

class Site;
struct StoreBook;
struct StoreChapter;

/// A book and a chapter as the client's records read them.
QJsonObject bookRecord(const Site &site, const StoreBook &book);
QJsonObject chapterRecord(const StoreBook &book, const StoreChapter &chapter);

/// Adds `ifl`, whether the book's free period holds today, and `ifld`, its last day, to a record
/// about a book that has one.
void addFreePeriod(QJsonObject &record, const Site &site, const StoreBook &book);

} // namespace ql::server
