#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Books/Book.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Partners/HeRead/HeReadMenus.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

namespace {

bool showsPage(BookPageType type, const QString &text = {})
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

} // namespace

class PartnerPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    /// The service's own pages bind the phone and order the chapter; then the chapter reads.
    void bindsAndBuysThroughTheWoReadPages()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        ToastLog toasts;
        open(app, partnerBook(2001, BookSourceType::WoRead), 3);
        QVERIFY(waitForPageText("确认绑定"));
        settle();
        QVERIFY(clickPageText("确认绑定"));
        QVERIFY(waitForPageText("确认订购"));
        settle();
        QVERIFY(clickPageText("确认订购"));
        QVERIFY(waitUntil([] { return !find<WebVCForThirdStackRoom>(); }));
        const QString opening = openingOf(server::woReadBook("W100001"), 4);
        QVERIFY2(waitUntil([&] { return showsPage(BookPageType::Content, opening); }),
                 qPrintable(opening));
        QVERIFY(toasts.texts.isEmpty());
    }
};

QL_TEST(PartnerPagesTest)
#include "PartnerPagesTest.moc"
