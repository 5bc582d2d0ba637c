#include "Account/Login/QuillaneLoginVC.h"
#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/Support/ReaderPages.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "Partners/HeRead/HeReadMenus.h"
#include "Platform/Ui/Button.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Dialogs/MessageComposeVC.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QAbstractButton>

#include <algorithm>

using namespace ql;
using namespace ql::test;

namespace {

/// The first sentence of a chapter as the operator's stand-in writes it.
BookPtr heReadBook(qint64 id, const QString &heid, const QString &cheid)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->bookName = "和阅读书";
    book->heid = heid;
    book->cheid = cheid;
    book->bookSource = BookSourceType::HeRead;
    book->setCprs(CopyrightState::Partner);
    book->ext = "txt";
    book->isTempBook = true;
    return book;
}

/// Opens the store's page of its partner book.
[[nodiscard]] bool openThePartnerBooksPage(Application &app)
{
    app.tabBar()->switchToIndex(Tab::Store);
    return waitForPageText("雾港来信") && clickPageText("雾港来信") && waitForPageText("在线阅读");
}

/// Taps the button with the title, wherever it shows.
[[nodiscard]] bool tapButton(const QString &title)
{
    if (!waitUntil([&] { return findText(title) != nullptr; }))
        return false;
    // The progress overlay, which may still be fading, takes taps before the sheets below it, and
    // a sheet that still slides moves away from under the pointer.
    if (!waitUntil([] {
            const auto *menu = find<HeReadMenu>();
            return !ViewUtils::isProgressViewShown() && (!menu || menu->isAtRest());
        }))
        return false;
    settle();
    QWidget *button = findText(title);
    click(button, button->rect().center());
    return true;
}

/// The priced rows of the sheet that shows, top to bottom.
QStringList shownOrderRows()
{
    QList<Button *> rows;
    for (Button *button : widgetsOf<Button>(&AppWindow::shared())) {
        if (button->isVisible() && button->text().endsWith(u'元'))
            rows.append(button);
    }
    std::ranges::sort(rows, {}, [](const Button *row) { return row->mapToGlobal(QPoint()).y(); });
    QStringList titles;
    for (const Button *row : rows)
        titles.append(row->text());
    return titles;
}

/// Whether the sign-in sheet draws its logo, which is mostly the accent's orange.
bool showsLogo(const HeReadLoginMenu &menu)
{
    const auto *logo = menu.findChild<QWidget *>("logo");
    if (!logo)
        return false;
    const QImage shown = shownPixels(const_cast<QWidget *>(logo));
    qsizetype orange = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            orange += pixel.red() > 220 && pixel.green() > 80 && pixel.green() < 170
                      && pixel.blue() < 110;
        }
    }
    return orange > shown.width() * shown.height() / 3;
}

} // namespace

class PartnerReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (const char *key : {"carrierName", "contentHost", "heReadHost", "textMessageCarrier"})
            Config::setForThisRun(key, {});
    }

    /// A China Unicom SIM goes straight to WoRead, which issues a token and then the text.
    void readsAWoReadBookFromTheStore()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        QVERIFY(openThePartnerBooksPage(app));
        QVERIFY(clickPageText("在线阅读"));
        QVERIFY(waitFor<BookReaderVC>());
        const QString opening = openingOf(server::woReadBook("W100001"), 1);
        QVERIFY2(waitUntil([&] { return showsChapterText(opening); }), qPrintable(opening));
        QCOMPARE(app.server.requests("/rest/apiread/user/container/11").size(), 1);
        const QList<server::Request> texts =
            app.server.requests("/rest/apiread/cnt/contenttext/11");
        QVERIFY(!texts.isEmpty());
        QVERIFY(!texts.first().text("access_token").isEmpty());
    }

    /// Without a carrier that prefers one, the reader chooses between the two.
    void offersBothOperatorsWithoutACarrier()
    {
        Application app;
        QVERIFY(openThePartnerBooksPage(app));
        QVERIFY(clickPageText("在线阅读"));
        QVERIFY(waitUntil([] { return findText("沃阅读") && findText("和阅读"); }));
        QVERIFY(tapButton("和阅读"));
        const QString opening = openingOf(server::heReadBook("200000001"), 1);
        QVERIFY2(waitUntil([&] { return showsChapterText(opening); }), qPrintable(opening));
    }

    /// Opened from a link in a home where nobody has ever signed in, the page leads to the sign-in.
    void leadsToTheSignInFromALinkedPageInANewHome()
    {
        QVERIFY(runInChildProcess("linkedPageInANewHome", scratchPath("never-signed-in")));
    }

    void linkedPageInANewHome()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::Later);
        ToastLog toasts;
        app.launch({.urls = {QUrl("quillane://link/QuillaneBookDetail?bookid=2001")}});
        app.skipLaunchScreen();
        QVERIFY(waitForPageText("在线阅读"));
        QVERIFY(clickPageText("在线阅读"));
        QVERIFY(tapButton("沃阅读"));
        QVERIFY(toasts.waitFor("请先登录"));
        QVERIFY(waitFor<QuillaneLoginVC>());
        QVERIFY(!find<BookReaderVC>());
    }

    /// Put on the shelf from its store page, a partner book's page says so at once.
    void theStorePageShowsThePartnerBookOnTheShelf()
    {
        Application app;
        ToastLog toasts;
        QVERIFY(openThePartnerBooksPage(app));
        QVERIFY(clickPageText("加入书架"));
        // Without a carrier that prefers one, the reader first chooses the operator.
        QVERIFY(tapButton("和阅读"));
        QVERIFY(toasts.waitFor("已加入书架"));
        QVERIFY(waitForPageText("已在书架"));
        QVERIFY(!evaluateInPage("document.body.innerText").toString().contains("加入书架"));
        screenshot("store-partner-book-shelved");
    }

    /// A paid chapter asks for the one-tap sign-in, whose message goes to the carrier; the site
    /// then offers the chapter, and once bought it reads on. The site and its carrier may be those
    /// of a server that several homes share.
    void signsInBySmsAndBuysAHeReadChapter_data()
    {
        QTest::addColumn<bool>("isShared");
        QTest::newRow("own server") << false;
        QTest::newRow("shared server") << true;
    }

    void signsInBySmsAndBuysAHeReadChapter()
    {
        QFETCH(bool, isShared);
        Config::setForThisRun("carrierName", QStringLiteral("中国移动"));
        std::optional<TestServer> shared;
        if (isShared) {
            shared.emplace();
            Config::setForThisRun("contentHost", shared->url());
            Config::setForThisRun("heReadHost", shared->url(server::Origin::HeRead, {}));
            Config::setForThisRun("textMessageCarrier",
                                  shared->url(server::Origin::HeRead, "/carrier/sms"));
        }
        Application app;
        TestServer &site = isShared ? *shared : app.server;
        const BookPtr book = heReadBook(isShared ? 2002 : 2001, "200000001", "M3000001");
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 3);

        auto *menu = waitFor<HeReadLoginMenu>();
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isAtRest(); }));
        QVERIFY(showsLogo(*menu));
        screenshot("heread-sign-in");
        QVERIFY(tapButton("免费短信一键登录"));
        QVERIFY(waitFor<MessageComposeVC>());
        QVERIFY(tapButton("发送"));
        // The site takes the sign-in ten seconds after the message has gone.
        QVERIFY(waitUntil([] { return findText("购买本章  0.12元") != nullptr; }, 30'000));
        QCOMPARE(site.requests("/sso/smsautoLogin").size(), 1);
        QVERIFY(tapButton("购买本章  0.12元"));
        const QString opening = openingOf(server::heReadBook("200000001"), 4);
        QVERIFY2(waitUntil([&] { return showsChapterText(opening); }), qPrintable(opening));
        QCOMPARE(site.requests("/carrier/sms").size(), 1);
        if (isShared)
            QVERIFY(app.server.requests("/carrier/sms").isEmpty());
    }

    /// The order sheet offers what the site prices for the book's charge type, and the row chosen
    /// is the order placed.
    void ordersTheRowChosenFromTheSite_data()
    {
        QTest::addColumn<QString>("chargeType");
        QTest::addColumn<QByteArray>("offer");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("choice");
        /// The order's parameter that tells the choice; none for no order.
        QTest::addColumn<QString>("ordered");
        const QString order = "/r/p/order.jsp?bid=200000001&cid=1000004&";
        const QJsonObject oneChapter{
            {"pageType", "order"}, {"marketPrice", "0.12"}, {"orderUrl", order + "count=1"}};
        QJsonObject bundles = oneChapter;
        bundles["tenPrice"] = "1.08";
        bundles["buyTenUrl"] = order + "count=10";
        bundles["twentyPrice"] = "1.92";
        bundles["buyTwentyUrl"] = order + "count=20";
        const QJsonObject subscription{
            {"pageType", "order"}, {"marketPrice", "5.00"}, {"orderUrl", order + "subscribe=1"}};
        const QStringList bundleRows{"购买本章  0.12元", "购买后10章  1.08元",
                                     "购买后20章  1.92元"};
        QTest::newRow("ten chapters")
            << "2" << json(bundles) << bundleRows << bundleRows[1] << "count=10";
        QTest::newRow("one chapter")
            << "2" << json(oneChapter) << QStringList{"购买本章  0.12元"} << "购买本章  0.12元"
            << "count=1";
        QTest::newRow("subscription")
            << "3" << json(subscription) << QStringList{"订阅价格  5.00元"} << "订阅价格  5.00元"
            << "subscribe=1";
        QTest::newRow("cancelled") << "2" << json(bundles) << bundleRows << "取消" << QString();
    }

    void ordersTheRowChosenFromTheSite()
    {
        QFETCH(QString, chargeType);
        QFETCH(QByteArray, offer);
        QFETCH(QStringList, rows);
        QFETCH(QString, choice);
        QFETCH(QString, ordered);
        Application app;
        ToastLog toasts;
        const server::PartnerBook *served = server::heReadBook("200000001");
        app.server.answerWith("/r/200000001/1000004/index.htm", offer);
        const QString text = served->paragraphs(4).join("<br/>");
        app.server.answerWith("/r/p/order.jsp", json({{"content", text}}));
        // A book of its own for each row, so that no chapter is on disk from the one before.
        static qint64 bookId = 2100;
        const BookPtr book = heReadBook(++bookId, "200000001", "M3000001");
        book->chargeType = chargeType;
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 3);

        QVERIFY(waitForText(rows.first()));
        QCOMPARE(shownOrderRows(), rows);
        QVERIFY(tapButton(choice));
        const QList<server::Request> orders = app.server.requests("/r/p/order.jsp");
        if (ordered.isEmpty()) {
            QVERIFY(waitUntil([] { return !ViewUtils::isProgressViewShown(); }));
            settle();
            QVERIFY(orders.isEmpty());
            QVERIFY(!book->chapters.value(3)->isDownloaded());
            return;
        }
        const QString opening = openingOf(served, 4);
        QVERIFY2(waitUntil([&] { return showsChapterText(opening); }), qPrintable(opening));
        QCOMPARE(app.server.requests("/r/p/order.jsp").size(), 1);
        const QStringList choiceParameter = ordered.split('=');
        QCOMPARE(app.server.requests("/r/p/order.jsp").first().text(choiceParameter[0]),
                 choiceParameter[1]);
        QVERIFY(toasts.texts.isEmpty());
    }

    /// A book sold whole asks the picture check, whose pictures come with the sign-in's cookie;
    /// the right answer buys the book.
    void buysAWholeHeReadBookThroughThePictureCheck()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国移动"));
        Application app;
        const BookPtr book = heReadBook(2003, "200000002", "M3000002");
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 2);
        QVERIFY(tapButton("免费短信一键登录"));
        QVERIFY(waitFor<MessageComposeVC>());
        QVERIFY(tapButton("发送"));
        QVERIFY(waitUntil([] { return findText("购买全本  3.00元") != nullptr; }, 30'000));
        QVERIFY(tapButton("购买全本  3.00元"));

        auto *check = waitFor<HeReadVerifyCodeMenu>();
        QVERIFY(check);
        QVERIFY(waitUntil([&] { return !check->imageV()->pixmap().isNull(); }));
        QVERIFY(findText("C."));
        QVERIFY(waitUntil([] {
            const auto *answer = qobject_cast<QAbstractButton *>(findText("答案C"));
            return answer && !answer->icon().isNull();
        }));
        // An answer places an order: one tapped as soon as the sheet is still orders nothing.
        QVERIFY(waitUntil([&] { return check->isAtRest(); }));
        tapNow(findText("答案C"));
        QTest::qWait(300);
        QVERIFY(app.server.requests("/r/p/submit.jsp").isEmpty());
        QVERIFY(tapButton("答案C"));
        const QString opening = openingOf(server::heReadBook("200000002"), 3);
        QVERIFY2(waitUntil([&] { return showsChapterText(opening); }), qPrintable(opening));
        QCOMPARE(app.server.requests("/r/p/submit.jsp").size(), 1);
        QCOMPARE(app.server.requests("/r/p/submit.jsp").first().text("answer"), "3");
    }
};

QL_TEST(PartnerReadingTest)
#include "PartnerReadingTest.moc"
