/*
 * Shared helpers for the partner tests: they build a book, open it in the reader and tell which
 * page is showing. The page checks look once and return at once, so tests wrap them in a wait,
 * while opening the menu waits by itself.
 */
#include "App/Partners/PartnerSupport.h"

#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "App/Tour/FormatTour.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Support/Ui.h"

#include <QJsonDocument>

namespace ql::test {

namespace {

// Hidden pages are passed over, so a page that exists without being visible doesn't count.
bool showsPageThat(const std::function<bool(const BookPageVC &page)> &matches)
{
    return findWidget([&](QWidget *widget) {
               const auto *page = dynamic_cast<BookPageVC *>(widget);
               return page && page->isVisible() && matches(*page);
           })
           != nullptr;
}

} // namespace

bool showsPage(BookPageType type, const QString &text)
{
    return showsPageThat([&](const BookPageVC &page) {
        return page.pageType == type && (text.isEmpty() || page.contentStr.string().contains(text));
    });
}

QString openingOf(const server::PartnerBook *book, int number)
{
    // Takes up to twelve characters of the first paragraph, so the chapter must have at least one
    // paragraph.
    return book->paragraphs(number).first().left(12);
}

bool showsChapter(const server::PartnerBook *book, int number)
{
    const QString opening = openingOf(book, number);
    return showsPageThat([&](const BookPageVC &page) {
        // Chapter numbers count from one and indexes from zero: number 4 matches chapterIndex 3.
        return page.pageType == BookPageType::Content && page.chapterIndex == number - 1
               && page.contentStr.string().contains(opening);
    });
}

BookPtr partnerBook(qint64 id, BookSourceType source)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->bookName = "合作书";
    book->bookSource = source;
    book->setCprs(CopyrightState::Partner);
    book->ext = "txt";
    book->isTempBook = true;
    // Any source other than WoRead gets the HeRead identifiers.
    if (source == BookSourceType::WoRead) {
        book->woid = "W100001";
        book->cwoid = "qy-client-1";
        book->cwochid = "qy-channel-1";
    } else {
        book->heid = "200000001";
        book->cheid = "M3000001";
    }
    return book;
}

void open(Application &app, const BookPtr &book, qsizetype chapterIndex)
{
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, chapterIndex);
}

bool openReaderMenu()
{
    auto *reader = find<BookReaderVC>();
    // Without a reader, or with a tip that stays, it gives false before tapping anything.
    if (!reader || !dismissReaderTip())
        return false;
    click(reader->view());
    return waitFor<QLReaderMenuVC>() != nullptr;
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace ql::test
