#pragma once

#include "Foundation/Books/Book.h"
#include "PageEngine/Pages/BookPageVC.h"

#include <QJsonObject>
#include <QString>

namespace ql::server {
class PartnerBook;
}

namespace ql::test {

class Application;

/// Whether a page of the type, holding the text if one is given, is on screen.
bool showsPage(BookPageType type, const QString &text = {});

/// The first characters of a chapter of a book that the stand-ins serve. The chapters share their
/// sentences, so the chapter before holds them too.
QString openingOf(const server::PartnerBook *book, int number);

/// Whether a page of the chapter with that number shows, holding the chapter's opening, in a book
/// whose list begins with the first chapter.
bool showsChapter(const server::PartnerBook *book, int number);

/// A partner book of the stand-ins' sample, read from the source.
BookPtr partnerBook(qint64 id, BookSourceType source);

/// The object as the partners' sites send it, on one line.
QByteArray json(const QJsonObject &object);

void open(Application &app, const BookPtr &book, qsizetype chapterIndex);

/// Taps the middle of the reader's page, past the first reading's tip, until its menu shows.
[[nodiscard]] bool openReaderMenu();

} // namespace ql::test
