#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Partners/HeRead/HeReadMenus.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Dialogs/MessageComposeVC.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/ErrorLog.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QDir>

#include <chrono>
#include <thread>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

const QString heChapterFour = "/r/200000001/1000004/index.htm";

/// The body, sent only after a pause, as from a slow operator.
server::Response late(const QByteArray &body, std::chrono::milliseconds pause)
{
    auto stream = std::make_shared<server::Stream>();
    stream->length = body.size();
    stream->write = [body, pause](qint64 offset, qint64 length, const server::Sink &sink) {
        std::this_thread::sleep_for(pause);
        return sink(body.mid(offset, length));
    };
    return {.contentType = "application/json; charset=utf-8", .stream = stream};
}

/// The first half of the body, and then the connection ends.
server::Response cutShort(const QByteArray &body)
{
    auto stream = std::make_shared<server::Stream>();
    stream->length = body.size();
    stream->write = [body](qint64, qint64, const server::Sink &sink) {
        sink(body.first(body.size() / 2));
        return false;
    };
    return {.contentType = "application/json; charset=utf-8", .stream = stream};
}

/// The reader is gone and left nothing of its own on the window.
void verifyNothingLeftBehind()
{
    QVERIFY(!find<BookReaderVC>());
    QVERIFY(!find<HeReadMenu>());
    QVERIFY(!find<WebVCForThirdStackRoom>());
    QVERIFY(!ViewUtils::isProgressViewShown());
}

/// Closes the reader on show; false when none shows, as while a screen is presented over it.
[[nodiscard]] bool closeReader()
{
    BookReaderVC *reader = find<BookReaderVC>();
    if (!reader)
        return false;
    reader->exitBookReaderVCWithCompletionBlock();
    return waitUntil([] { return !find<BookReaderVC>(); });
}

/// A WoRead book whose operator numbers its chapters from 11 on, as a book with a part cut off.
QByteArray informationNumberedFromEleven()
{
    const server::PartnerBook *served = server::woReadBook("W100001");
    QJsonArray chapters;
    for (int number = 11; number <= served->chapterCount; ++number) {
        chapters.append(QJsonObject{{"chapterallindex", QString::number(number)},
                                    {"volumeallindex", "1"},
                                    {"chapterseno", QString::number(number)},
                                    {"chaptertitle", served->chapterTitle(number)}});
    }
    const QJsonArray volumes{
        QJsonObject{{"volumeallindex", "1"}, {"volumename", "第1卷"}, {"charpterinfo", chapters}}};
    return json({{"code", "0000"},
                 {"message", "成功"},
                 {"cntname", served->title},
                 {"authorname", served->author},
                 {"beginchapter", "11"},
                 {"chapternum", QString::number(chapters.size())},
                 {"chargetype", "1"},
                 {"chapterLst", volumes}});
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

    /// A chapter page that does not come, comes cut short or comes as an error page of the
    /// site's gateway is a network failure like any other: it says so and offers to load it
    /// again, and never to sign in, nor says that the book was withdrawn.
    void failsOnAChapterPageThatDoesNotCome_data()
    {
        QTest::addColumn<std::optional<server::Response>>("answer");
        QTest::addColumn<QString>("toast");
        const QString offline = "网络未连接，请开启网络后重试";
        const QString refused = "服务器无法提供该文件";
        const auto page = [](int status, const QByteArray &body) {
            return std::optional(
                server::Response{.status = status, .contentType = "text/html", .body = body});
        };
        QTest::newRow("no answer in time") << std::optional<server::Response>() << offline;
        QTest::newRow("cut short")
            << std::optional(cutShort(json({{"content", "半章"}}))) << offline;
        QTest::newRow("a gateway's 502 page")
            << page(502, "<html><body><h1>502 Bad Gateway</h1></body></html>") << refused;
        QTest::newRow("a 404 page") << page(404, "<p>页面不存在</p>") << refused;
    }

    void failsOnAChapterPageThatDoesNotCome()
    {
        QFETCH(std::optional<server::Response>, answer);
        QFETCH(QString, toast);
        Config::setForThisRun("carrierName", QStringLiteral("中国移动"));
        Application app;
        ToastLog toasts;
        const qsizetype withdrawals = loggedMessages(LogErrorCode::HeReadBookWithdrawn).size();
        if (answer)
            app.server.answerWith(heChapterFour, *answer);
        else
            app.server.holdAnswers(heChapterFour);
        const BookPtr book = partnerBook(2015, BookSourceType::HeRead);
        book->chargeType = "2";
        open(app, book, 3);
        QVERIFY(toasts.waitFor(toast));
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QVERIFY(findText("重新加载"));
        screenshot(QString("chapter-not-had-") + QTest::currentDataTag());
        QVERIFY(!find<HeReadLoginMenu>());
        QVERIFY(app.server.requests("/sso/p/logindata.jsp").isEmpty());
        QCOMPARE(loggedMessages(LogErrorCode::HeReadBookWithdrawn).size(), withdrawals);
        app.server.releaseAnswers(heChapterFour);
    }

    /// The error page of a chapter leaves the way back open: a tap in its middle opens the menu.
    void opensTheMenuOnAChaptersErrorPage_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("turn");
        const int online = int(BookSourceType::ContentServer);
        QTest::newRow("online, server down") << online << int(TurnPageAnimation::Curl);
        QTest::newRow("online, sliding") << online << int(TurnPageAnimation::VerticalSlide);
        QTest::newRow("online, scrolling") << online << int(TurnPageAnimation::Scroll);
        QTest::newRow("HeRead page of no use")
            << int(BookSourceType::HeRead) << int(TurnPageAnimation::Curl);
        QTest::newRow("WoRead refusing all")
            << int(BookSourceType::WoRead) << int(TurnPageAnimation::Curl);
    }

    void opensTheMenuOnAChaptersErrorPage()
    {
        QFETCH(int, source);
        QFETCH(int, turn);
        BookReaderSetting::sharedBookReaderSetting().turnPageAnimation = TurnPageAnimation(turn);
        // A WoRead service without the application's secret refuses every call.
        Application app(Application::Start::Guest, {.woReadSecret = ""});
        app.server.answerWith(heChapterFour, json({{"result", "1"}}));
        const BookPtr book = partnerBook(2016 + source, BookSourceType(source));
        if (book->bookSource == BookSourceType::ContentServer) {
            book->bid = TestServer::freeBookId;
            book->setCprs(CopyrightState::Ordinary);
            app.server.stop();
        }
        open(app, book, 3);
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QVERIFY(findText("本章内容暂时无法显示"));
        screenshot("partner-error-page");
        QVERIFY(openReaderMenu());
        BookReaderSetting::sharedBookReaderSetting().reset();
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
        QVERIFY(openReaderMenu());
    }

    // Each test below has a book of its own: stopsAtAChapterThatCannotBeWritten leaves book 2001
    // unable to keep chapters.

    /// A neighbour that answers after the reader has closed is dropped, and the chain ends there.
    void dropsANeighbourThatAnswersAfterTheReaderHasClosed()
    {
        Application app;
        ToastLog toasts;
        const QString second = "/r/200000001/1000002/index.htm";
        app.server.answerWith(second, late(json({{"content", "迟到的第二章"}}), 1500ms));
        const BookPtr book = partnerBook(2012, BookSourceType::HeRead);
        book->isTempBook = false;
        open(app, book, 0);
        const QString opening = openingOf(server::heReadBook("200000001"), 1);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, opening); }, 30'000));
        QVERIFY(waitUntil([&] { return !app.server.requests(second).isEmpty(); }));
        QVERIFY(closeReader());

        QTest::qWait(2500);
        settle();
        verifyNothingLeftBehind();
        QVERIFY(toasts.texts.isEmpty());
        QVERIFY(!book->chapters.value(1)->isDownloaded());
        QVERIFY(app.server.requests("/r/200000001/1000003/index.htm").isEmpty());
    }

    /// Closing the reader while the site waits for the sign-in message ends the sign-in quietly.
    void endsTheSmsSignInWhenTheReaderCloses()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国移动"));
        Application app;
        ToastLog toasts;
        const BookPtr book = partnerBook(2013, BookSourceType::HeRead);
        book->isTempBook = false;
        open(app, book, 3);
        auto *menu = waitFor<HeReadLoginMenu>();
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isAtRest(); }));
        QVERIFY(clickText("免费短信一键登录"));
        QVERIFY(waitFor<MessageComposeVC>());
        QVERIFY(clickText("发送"));
        QVERIFY(waitUntil([&] { return !app.server.requests("/carrier/sms").isEmpty(); }));
        // The composer covers the reader until the carrier has taken the message; then the site's
        // pause begins.
        QVERIFY(waitUntil([] { return !find<MessageComposeVC>(); }));
        QVERIFY(closeReader());

        // Past the site's pause, when the sign-in would have gone out.
        QTest::qWait(11'000);
        settle();
        verifyNothingLeftBehind();
        QVERIFY(app.server.requests("/sso/smsautoLogin").isEmpty());
        QVERIFY(toasts.texts.isEmpty());
    }

    /// After an order the chapter asked for is the one ordered, not the one at the operator's
    /// chapter number.
    void readsTheOrderedChapterOfABookNumberedFromElsewhere()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        ToastLog toasts;
        app.server.answerWith("/rest/apiread/cnt/contentinfo/11", informationNumberedFromEleven());
        // The fourth in the list is the operator's chapter 14, which is not free.
        open(app, partnerBook(2014, BookSourceType::WoRead), 3);
        QVERIFY(waitForPageText("确认绑定"));
        settle();
        QVERIFY(clickPageText("确认绑定"));
        QVERIFY(waitForPageText("确认订购"));
        settle();
        QVERIFY(clickPageText("确认订购"));
        const QString opening = openingOf(server::woReadBook("W100001"), 14);
        const auto asked = [&] {
            QStringList numbers;
            for (const server::Request &request :
                 app.server.requests("/rest/apiread/cnt/contenttext/11"))
                numbers.append(request.text("chapterseno"));
            return numbers.join(' ');
        };
        QVERIFY2(waitUntil([&] { return showsPage(BookPageType::Content, opening); }),
                 qPrintable(toasts.texts.join(' ') + " / " + asked()));
        // The fourteenth in the list would be the operator's chapter 24.
        QVERIFY2(!asked().split(' ').contains("24"), qPrintable(asked()));
        QVERIFY(toasts.texts.isEmpty());
    }

    /// A long book opens far in, and once its chapter is on disk it opens from the shelf without
    /// the server, whose information of the book cannot be had then.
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
        QVERIFY(closeReader());
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        waitFor<BookShelfVC>()->reloadBookShelfContent();

        app.server.stop();
        QWidget *cell = findWidget([&](QWidget *widget) {
            const auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(widget);
            return cell && cell->book() && cell->book()->bookId() == book->bookId();
        });
        QVERIFY(cell);
        click(cell);
        QVERIFY(waitUntil([&] { return showsPage(BookPageType::Content, opening); }));
    }
};

QL_TEST(PartnerFaultsTest)
#include "PartnerFaultsTest.moc"
