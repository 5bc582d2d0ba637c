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
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

namespace {

const QString heChapterFour = "/r/200000001/1000004/index.htm";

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

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

class PartnerFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    /// An error page in place of the book's information changes nothing and says so.
    void failsOnBookInformationThatIsNoAnswer()
    {
        Application app;
        ToastLog toasts;
        app.server.answerWith("/r/p/viewdata.jsp", QByteArray("<html>404</html>"));
        const BookPtr book = partnerBook(2001, BookSourceType::HeRead);
        open(app, book, 0);
        QVERIFY(toasts.waitFor("获取书籍详情失败"));
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QVERIFY(book->chargeType.isEmpty());
        QCOMPARE(book->beginChapterToPay, 0);
    }

    /// Offers that cannot be ordered as they stand fail the jump with a word.
    void refusesOffersThatCannotBeOrdered_data()
    {
        QTest::addColumn<QString>("chargeType");
        QTest::addColumn<QByteArray>("offer");
        const QJsonObject order{{"pageType", "order"},
                                {"marketPrice", "1.00"},
                                {"orderUrl", "/r/p/order.jsp?bid=200000001&cid=1000004&whole=1"}};
        QJsonObject threeAnswers = order;
        threeAnswers["verifyCodePicUrl"] = "/r/p/verifypic.jsp?pic=question";
        threeAnswers["answerList"] = QJsonArray{QJsonObject{}, QJsonObject{}, QJsonObject{}};
        QJsonObject checkedChapter = threeAnswers;
        QJsonObject elsewhere = order;
        elsewhere["orderUrl"] = "@other.example/r/p/order.jsp";
        QTest::newRow("unknown charge type") << "9" << json(order);
        QTest::newRow("three answers") << "1" << json(threeAnswers);
        QTest::newRow("check on a chapter") << "2" << json(checkedChapter);
        QTest::newRow("address off the site") << "1" << json(elsewhere);
    }

    void refusesOffersThatCannotBeOrdered()
    {
        QFETCH(QString, chargeType);
        QFETCH(QByteArray, offer);
        Application app;
        ToastLog toasts;
        app.server.answerWith(heChapterFour, offer);
        const BookPtr book = partnerBook(2001, BookSourceType::HeRead);
        book->chargeType = chargeType;
        open(app, book, 3);
        QVERIFY(toasts.waitFor("订购失败,请重试"));
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QVERIFY(!ViewUtils::isProgressViewShown());
    }

    /// A chapter that cannot be kept is asked for once, and the reader stays usable.
    void stopsAtAChapterThatCannotBeWritten()
    {
        Application app;
        const BookPtr book = partnerBook(2001, BookSourceType::HeRead);
        // A file where the book's folder should be.
        const QString folder = Book::bookDirectoryPathOfBookid(book->bookId());
        QDir().rmpath(folder);
        writeFile(folder, "不是文件夹");
        open(app, book, 0);
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        settle();
        QCOMPARE(app.server.requests("/r/200000001/1000001/index.htm").size(), 1);
    }

    /// With no answer at all, the sign-in data is asked once and offers the sign-in once.
    void offersTheSignInOnceForAPageWithoutAnswer()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国移动"));
        Application app;
        app.server.answerWith(heChapterFour, QByteArray());
        open(app, partnerBook(2001, BookSourceType::HeRead), 3);
        QVERIFY(waitFor<HeReadLoginMenu>());
        settle();
        QCOMPARE(app.server.requests("/sso/p/logindata.jsp").size(), 1);
        QCOMPARE(widgetsOf<HeReadLoginMenu>(&AppWindow::shared()).size(), 1);
    }

    /// Leaving the binding page ends the jump, with the indicator gone.
    void endsTheJumpWhenTheBindingPageIsLeft()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        ToastLog toasts;
        open(app, partnerBook(2001, BookSourceType::WoRead), 3);
        auto *page = waitFor<WebVCForThirdStackRoom>();
        QVERIFY(page);
        QVERIFY(waitForPageText("确认绑定"));
        page->navigationController()->pop();
        QVERIFY(toasts.waitFor("绑定失败"));
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QVERIFY(!ViewUtils::isProgressViewShown());
    }

    /// A long book opens far in, and once its chapter is on disk it opens without the server.
    void opensFarIntoALongBookAndAgainOffline_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("WoRead") << int(BookSourceType::WoRead);
        QTest::newRow("HeRead") << int(BookSourceType::HeRead);
    }

    void opensFarIntoALongBookAndAgainOffline()
    {
        QFETCH(int, source);
        Application app;
        BookPtr book = partnerBook(2002, BookSourceType(source));
        book->woid = "W100002";
        book->heid = "200000004";
        book->isTempBook = false;
        const server::PartnerBook *served = book->bookSource == BookSourceType::WoRead
                                                ? server::woReadBook("W100002")
                                                : server::heReadBook("200000004");
        const QString opening = openingOf(served, 1100);
        open(app, book, 1099);
        QVERIFY2(waitUntil([&] { return showsPage(BookPageType::Content, opening); }),
                 qPrintable(opening));
        QCOMPARE(book->chapters.size(), 1200);
        find<BookReaderVC>()->exitBookReaderVCWithCompletionBlock();
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));

        app.server.stop();
        open(app, book, 1099);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, opening); }));
    }
};

QL_TEST(PartnerFaultsTest)
#include "PartnerFaultsTest.moc"
