#include "App/Partners/PartnerSupport.h"

#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "App/Tour/FormatTour.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Support/Ui.h"

namespace ql::test {

bool showsPage(BookPageType type, const QString &text)
{
    return findWidget([&](QWidget *widget) {
               const auto *page = dynamic_cast<BookPageVC *>(widget);
               return page && page->isVisible() && page->pageType == type
                      && (text.isEmpty() || page->contentStr.string().contains(text));
           })
           != nullptr;
}

QString openingOf(const server::PartnerBook *book, int number)
{
    return book->paragraphs(number).first().left(12);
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
    if (!reader || !dismissReaderTip())
        return false;
    click(reader->view());
    return waitFor<QLReaderMenuVC>() != nullptr;
}

} // namespace ql::test
