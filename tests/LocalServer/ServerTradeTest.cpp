/*
 * Plays the client's side of trade against a local test server: quotes, chapter purchases, coin
 * and membership receipts, daily sign-in and gifts. The small helpers wrap the client's own
 * network calls, so that a test reads as quote, buy, then compare the balance on the server. A
 * quote carries a sealed text, pst, which the purchase must send back, and much of the file checks
 * when that text still allows a charge. Each test gets a new server and a fixed clock, which tests
 * move by hand to reach expiry dates and day changes.
 */
#include "Foundation/Archive/ZipReader.h"
#include "Foundation/Books/Chapter.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QJsonArray>
#include <QXmlStreamReader>

using namespace ql;
using namespace ql::NetworkService;
using namespace ql::test;

namespace {

// Asks for a list of one chapter that begins at the given number; an empty list gives a
// default-constructed pointer.
ChapterPtr chapterOf(qint64 book, int number)
{
    return call(getBookVolumeListWithRequestCompletionBlcok,
                {QString::number(book), QString::number(number), "1"})
        .resultModel.value(0);
}

/// Null when the server refuses.
QString addressOf(qint64 book, int number)
{
    // The address is asked for by the chapter's vid, not its number, so the chapter is looked up
    // first and must exist.
    return call(getChapterAddressWithRequestCompletionBlock,
                {QString::number(book), QString::number(*chapterOf(book, number)->vid)})
        .resultModel;
}

/// What the payment screen is given for a run of chapters.
PaymentInfoPtr quoteOf(qint64 book, int first, int count)
{
    return call(getBatchVolumePaymentInfoWithRequestCompletionBlcok,
                {.bid = QString::number(book),
                 .oid = QString::number(first),
                 .rgc = QString::number(count)})
        .resultModel.paymentInfo;
}

BuyChaptersRequest purchase(qint64 book, qint64 first, qint64 count, const QString &pst)
{
    return {.bid = QString::number(book),
            .oid = QString::number(first),
            .rgc = QString::number(count),
            .pmd = "amt",
            .pst = pst};
}

Outcome<ChapterPurchaseResult> buy(qint64 book, qint64 first, qint64 count, const QString &pst)
{
    return call(buyChaptersWithRequestCompletionBlcok, purchase(book, first, count, pst));
}

/// Buys every chapter that the quote names, as the payment screen's last offer does.
Outcome<ChapterPurchaseResult> buyAllOf(qint64 book, const PaymentInfo &quote)
{
    // The count is taken from the numbers at both ends of the quote: 3 to 14 gives 14 - 3 + 1 =
    // 12. Chapters in between that the quote leaves out, such as ones already bought, fall inside
    // the run too. The quote must name at least one chapter.
    const qint64 first = quote.vs.first().oid;
    return buy(book, first, quote.vs.last().oid - first + 1, quote.pst);
}

/// The ways in which the payment screen is given a price.
enum class Road { OneChapter, RunOfChapters, BookSoldWhole, WholeBookByChapters };

/// A book of 30 chapters, 2 free, at `price` coins each, whose whole-read edition costs six times
/// as much. The server comes back with it, as it does when its catalogue has changed.
constexpr qint64 chapterBookId = 7;
constexpr qint64 wholeReadBookId = 8;

// Called a second time, this changes the price of both editions together. At 10 coins a chapter
// the whole-read edition costs 60, at 20 it costs 120.
void sellAt(TestServer &server, int price)
{
    server.addBook(chapterBookId, 30, 2,
                   QString("price: %1\nepub-id: %2\nepub-price: %3")
                       .arg(price)
                       .arg(wholeReadBookId)
                       .arg(price * 6));
}

// Three of the roads lead to the book sold by chapters; the whole-read edition has an id of its
// own.
qint64 bookOf(Road road)
{
    return road == Road::BookSoldWhole ? wholeReadBookId : chapterBookId;
}

PaymentInfoPtr quoteOn(Road road)
{
    switch (road) {
    case Road::OneChapter:
        return call(getVolumePaymentInfoWithRequestCompletionBlcok,
                    {.bid = QString::number(chapterBookId), .oid = "3"})
            .resultModel.paymentInfo;
    case Road::RunOfChapters:
        return quoteOf(chapterBookId, 3, 12);
    // Both roads ask the same question, and the book id alone decides whether the quote is for an
    // edition sold whole or for the chapters of a book.
    case Road::BookSoldWhole:
    case Road::WholeBookByChapters:
        return call(validateWholeReadBookDownloadWithRequestCompletionBlock,
                    {.bid = QString::number(bookOf(road))})
            .resultModel;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Road)

class ServerTradeTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, and before each row of a data-driven one. The clock is set first, so
    // that the server and the sign-in already see 1 March 2026, 10:00; later dates in the tests
    // count from there.
    void init()
    {
        Clock::setFixedTime(QDateTime({2026, 3, 1}, {10, 0}));
        m_server.emplace();
        m_server->signInAsGuest();
    }

    void sellsEachChapterOnce()
    {
        m_server->addBook(7, 30, 2);
        QCOMPARE(bodyAt(addressOf(7, 2)), "这是第2章的正文。\n");
        // Chapters 1 and 2 are free, so 3 is the first that needs paying for.
        QVERIFY(addressOf(7, 3).isNull());
        const QString third = quoteOf(7, 3, 1)->pst;
        const auto short_ = buy(7, 3, 1, third);
        QCOMPARE(short_.errorStr, "书币不足，请先充值");
        // The refusal for lack of coins brings a quote with the balance, here 0, for the screen to
        // show.
        QCOMPARE(short_.resultModel.quote->balance, 0);

        m_server->buyProduct("quillane.coins.600");
        // The refused attempt did not use up the quote: the same text buys the chapter once there
        // are coins.
        QCOMPARE(buy(7, 3, 1, third).resultModel.chapters.size(), 1);
        // Of chapters 1 to 13, two are free and chapter 3 is owned, which leaves 10. At 10 coins
        // each less a tenth they cost 90, and the balance is 600 - 10 = 590.
        const PaymentInfoPtr quote = quoteOf(7, 1, 13);
        QCOMPARE(QList<qint64>({quote->vs.size(), quote->price, quote->balance}),
                 QList<qint64>({10, 90, 590}));

        QCOMPARE(buy(7, 1, 13, quote->pst).resultModel.chapters.size(), 13);
        // Repeating the purchase still returns all 13 chapters but charges nothing, so the balance
        // below is 590 - 90 = 500 and not 410.
        QCOMPARE(buy(7, 1, 13, quote->pst).resultModel.chapters.size(), 13);
        // A negative count and a start after the last of the 30 chapters are both refused.
        QVERIFY(!buy(7, 14, -5, quote->pst).isSucceed && !buy(7, 31, 1, quote->pst).isSucceed);
        QVERIFY(call(getVolumePaymentInfoWithRequestCompletionBlcok,
                     {.bid = "7", .oid = "14", .pmd = "amt"})
                    .resultModel.paymentInfo);
        QCOMPARE(balanceOnServer(), 500);
        // The vok field is filled for a chapter that was bought and empty for the next one, which
        // was not.
        QVERIFY(!chapterOf(7, 13)->vok.isEmpty() && chapterOf(7, 14)->vok.isEmpty());

        // Ownership belongs to the account: another guest on the same server can't open chapter 3.
        m_server->signInAsGuest("another");
        QVERIFY(addressOf(7, 3).isNull());
    }

    void chargesOnlyThePriceQuoted_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<int>("newPrice");
        QTest::addColumn<qint64>("quoted");
        QTest::addColumn<qint64>("requoted");
        // Prices at 10 coins a chapter. The run of 12 costs 120 less a tenth, 108; the whole book
        // by chapters counts the 28 that aren't free, 280 less a tenth, 252.
        const struct
        {
            const char *name;
            Road road;
            qint64 quoted;
        } roads[] = {
            {"one chapter", Road::OneChapter, 10},
            {"a run at a discount", Road::RunOfChapters, 12 * 10 * 90 / 100},
            {"a book sold whole", Road::BookSoldWhole, 60},
            {"a whole book by chapters", Road::WholeBookByChapters, 28 * 10 * 90 / 100},
        };
        for (const auto &road : roads) {
            for (const int price : {20, 5}) {
                // The new quote scales with the chapter price: 108 becomes 108 * 20 / 10 = 216
                // when raised and 54 when lowered.
                QTest::addRow("%s, %s", road.name, price > 10 ? "raised" : "lowered")
                    << road.road << price << road.quoted << road.quoted * price / 10;
            }
        }
        // The control row: the price stays at 10, so the first quote must go through. The LL
        // suffix matches the qint64 columns, since test data is checked by type.
        QTest::newRow("a run, unchanged") << Road::RunOfChapters << 10 << 108LL << 108LL;
    }

    /// A price that changes between the quote and the purchase is not charged: the purchase
    /// charges nothing and gives the quote that holds, under which a second purchase pays once.
    void chargesOnlyThePriceQuoted()
    {
        QFETCH(Road, road);
        QFETCH(int, newPrice);
        QFETCH(qint64, quoted);
        QFETCH(qint64, requoted);
        sellAt(*m_server, 10);
        // 600 coins cover even the dearest new quote, 252 * 2 = 504, so a refusal below can't come
        // from a short balance.
        m_server->buyProduct("quillane.coins.600");
        const PaymentInfoPtr shown = quoteOn(road);
        QCOMPARE(shown->price, quoted);
        QVERIFY(!shown->pst.isEmpty());

        // The price changes after the quote was given and before it is used.
        sellAt(*m_server, newPrice);
        const qint64 book = bookOf(road);
        if (newPrice != 10) {
            const auto refused = buyAllOf(book, *shown);
            QVERIFY(!refused.isSucceed);
            QCOMPARE(refused.errorStr, "价格已变动，请确认新的价格");
            QVERIFY(refused.resultModel.chapters.isEmpty());
            QCOMPARE(balanceOnServer(), 600);
            const PaymentInfoPtr standing = refused.resultModel.quote;
            QCOMPARE(standing->price, requoted);
            // Only the price differs: the new quote names as many chapters as the old one.
            QCOMPARE(standing->vs.size(), shown->vs.size());
            QCOMPARE(standing->balance, 600);
            // With the clock standing still, asking again gives the same sealed text as the
            // refusal did.
            QCOMPARE(standing->pst, quoteOn(road)->pst);
            // Being told the new price does not make the old quote valid; it is refused a second
            // time as well.
            QVERIFY(!buyAllOf(book, *shown).isSucceed);
            QCOMPARE(balanceOnServer(), 600);
            *shown = *standing;
        }
        // The second round repeats a purchase already paid for. It succeeds and brings no quote,
        // and the balance shows a single charge: 600 - 216 = 384 for the raised run.
        for (int time = 0; time < 2; ++time) {
            const auto bought = buyAllOf(book, *shown);
            QVERIFY(bought.isSucceed);
            QVERIFY(!bought.resultModel.quote);
            QCOMPARE(bought.resultModel.chapters.last()->oid, shown->vs.last().oid);
        }
        QCOMPARE(balanceOnServer(), 600 - requoted);
        // Once all is bought, a road gives either no quote or one marked as paid.
        QVERIFY(quoteOn(road) == nullptr || quoteOn(road)->hasPayed);
    }

    /// Only a quote that this server gave this account for this book, and that covers the run,
    /// lets a purchase charge; anything else charges nothing and is quoted afresh.
    void refusesAQuoteNotItsOwn()
    {
        m_server->addBook(7, 30, 2);
        m_server->addBook(9, 30, 2);
        m_server->buyProduct("quillane.coins.600");
        const PaymentInfoPtr quote = quoteOf(7, 3, 5);
        // Five chapters at 10 coins cost the full 50; a run this short gets no discount.
        QCOMPARE(quote->price, 50);
        const QString pst = quote->pst;
        // Three parts joined by dots: what the quote names, written in hex, then its time, then
        // the seal.
        const QStringList sealed = pst.split('.');
        QCOMPARE(sealed.size(), 3);
        // What the quote names, in the clear, with its run made longer and its seal kept.
        const QByteArray named = QByteArray::fromHex(sealed[0].toLatin1());
        QVERIFY(named.contains("/7/3/5/"));
        // The replacement works on a copy, because it changes the array in place. The seal still
        // belongs to the shorter run, so it no longer fits the text.
        const QString widened = QString(QByteArray(named).replace("/7/3/5/", "/7/3/9/").toHex())
                                + '.' + sealed[1] + '.' + sealed[2];

        // The last two cases send the genuine text unchanged, but for book 9 and for six chapters
        // where five were quoted.
        const struct
        {
            const char *name;
            qint64 book;
            int first;
            int count;
            QString pst;
        } cases[] = {
            {"none", 7, 3, 5, {}},
            {"made up", 7, 3, 5, "00.9999999999.00"},
            {"its time stretched", 7, 3, 5, sealed[0] + ".9999999999." + sealed[2]},
            {"its run widened", 7, 3, 9, widened},
            {"for another book", 9, 3, 5, pst},
            {"for a longer run", 7, 3, 6, pst},
        };
        for (const auto &case_ : cases) {
            const auto refused = buy(case_.book, case_.first, case_.count, case_.pst);
            QVERIFY2(!refused.isSucceed, case_.name);
            // Each refusal must still bring a usable quote, so that the buyer can go on from
            // there.
            QVERIFY2(refused.resultModel.quote && !refused.resultModel.quote->pst.isEmpty(),
                     case_.name);
            QCOMPARE(balanceOnServer(), 600);
        }

        // The other account has coins of its own, so it is refused because the quote isn't its own
        // and not for lack of money.
        m_server->signInAsGuest("another");
        m_server->buyProduct("quillane.coins.600");
        QVERIFY(!buy(7, 3, 5, pst).isSucceed);
        // Two days later the first account is back with its own untouched quote, which has now run
        // out.
        Clock::setFixedTime(Clock::now().addDays(2));
        m_server->signInAsGuest();
        QVERIFY(!buy(7, 3, 5, pst).isSucceed);
        QCOMPARE(balanceOnServer(), 600);
    }

    /// A quote pays for its chapters once: spent in part, the rest of it no longer holds; sent
    /// twice at once, it is charged once.
    void spendsAQuoteOnce()
    {
        m_server->addBook(7, 30, 2);
        m_server->buyProduct("quillane.coins.600");
        const PaymentInfoPtr quote = quoteOf(7, 3, 5);
        // Spends 10 of the quoted 50 on chapter 3 alone, which uses up the whole quote.
        QVERIFY(buy(7, 3, 1, quote->pst).isSucceed);
        const auto rest = buy(7, 3, 5, quote->pst);
        QVERIFY(!rest.isSucceed);
        // The run is quoted afresh without the chapter already bought: 4 * 10 = 40.
        QCOMPARE(rest.resultModel.quote->price, 40);
        QCOMPARE(balanceOnServer(), 590);

        const QString pst = rest.resultModel.quote->pst;
        // Empty until the answer arrives, which tells "no answer yet" from "refused". Both
        // callbacks write here by reference, so the function must wait for them before it returns.
        std::optional<bool> first, second;
        buyChaptersWithRequestCompletionBlcok(
            purchase(7, 3, 5, pst), [&](const NetworkError &, const ChapterPurchaseResult &result) {
                first = result.isSucceed;
            });
        // Sent before the first answer can be handled, so that both requests with the same quote
        // are under way together.
        buyChaptersWithRequestCompletionBlcok(
            purchase(7, 3, 5, pst), [&](const NetworkError &, const ChapterPurchaseResult &result) {
                second = result.isSucceed;
            });
        QVERIFY(waitUntil([&] { return first && second; }));
        // Neither caller sees an error, yet only one payment is taken: 590 - 40 = 550.
        QVERIFY(*first && *second);
        QCOMPARE(balanceOnServer(), 550);
    }

    void honoursOnlyItsOwnFreshAddresses()
    {
        const QString address = addressOf(TestServer::serialBookId, 1);
        QVERIFY(bodyAt(address).startsWith("去墨屿的船"));
        // Altering the address makes it worthless: the server answers 403 and does not serve some
        // other chapter.
        QCOMPARE(bodyAt(QString(address).replace("2f31.", "2f34.")), "403");
        // The untouched address, which worked a moment ago, has expired two hours later.
        Clock::setFixedTime(Clock::now().addSecs(2 * 3600));
        QCOMPARE(bodyAt(address), "403");
    }

    void creditsAReceiptOnce()
    {
        const auto send = [](const AppleOrderModel &order) {
            return call(iAPAuthWithRequestCompletionBlcok, order).isSucceed;
        };
        const QJsonValue products = call(getPurchaseVIPInfoWithRequestCompletionBlcok).resultModel;
        AppleOrderModel order = orderOf(products[0]["prodid"].toString(), "t1");
        QVERIFY(send(order));
        // The server is started again between the two sends, so the memory of the receipt has to
        // outlast that.
        m_server->start();
        // A repeated receipt is reported as a success, so the client can finish its transaction,
        // but the balance below holds the coins of one purchase.
        QVERIFY(send(order));
        QCOMPARE(balanceOnServer(), products[0]["coins"].toInteger());

        m_server->signInAsGuest("another");
        // The receipt was credited to the first account and can't be used by a second.
        QVERIFY(!send(order));
        // Only the identifier is changed; the rest of the order was made for "t1", and the
        // mismatch is refused. An order for an unknown product fails too.
        order.transactionIdentifier = "t2";
        QVERIFY(!send(order) && !send(orderOf("unknown", "t3")));
        QCOMPARE(balanceOnServer(), 0);
    }

    void letsMembersReadUntilTheirLastDay()
    {
        m_server->buyProduct("quillane.vip.1");
        m_server->buyProduct("quillane.vip.3");
        // The two memberships add up instead of overlapping: one month and three more lead from 1
        // March to 1 July.
        QCOMPARE(call(getUserinfoWithRequestCompletionBlcok).resultModel->ulve, "2026-07-01");
        // Membership does not open this book; its chapter 4 still has to be bought.
        QVERIFY(addressOf(TestServer::paidBookId, 4).isNull());

        // The last day counts in full: at 23:00 on 1 July the chapter still opens, and on 2 July
        // it does not.
        for (const int day : {1, 2}) {
            Clock::setFixedTime(QDateTime({2026, 7, day}, {23, 0}));
            m_server->signInAsGuest();
            QCOMPARE(addressOf(TestServer::serialBookId, 4).isNull(), day == 2);
        }
    }

    void sellsAWholeBookAsEpub()
    {
        // Asks the server anew at each call, so the results before and after the purchase can
        // differ.
        const auto check = [] {
            return call(validateWholeReadBookDownloadWithRequestCompletionBlock,
                        {.bid = QString::number(TestServer::epubBookId)})
                .resultModel;
        };
        QVERIFY(!check()->hasPayed);
        QCOMPARE(check()->price, 60);
        m_server->buyProduct("quillane.coins.600");
        QVERIFY(buy(TestServer::epubBookId, 1, 200, check()->pst).isSucceed);
        QVERIFY(check()->hasPayed);

        // For this book, the address of chapter 1 leads to the whole EPUB file.
        const QString file =
            writeFile(scratchPath("book.epub"), bodyAt(addressOf(TestServer::epubBookId, 1)));
        const Result<ZipReader> zip = ZipReader::open(file);
        QVERIFY(zip);
        // The EPUB container format requires this entry to come first in the archive.
        QCOMPARE(zip->fileNames().first(), "mimetype");
        QVERIFY(zip->read("OEBPS/c5.xhtml")->contains("当真是歪着头的"));
        // The first entry is plain text and is skipped; the others must parse as XML to their end.
        for (const QString &name : zip->fileNames().sliced(1)) {
            QXmlStreamReader xml(*zip->read(name));
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(name));
        }
    }

    void countsDaysSignedInARow()
    {
        QStringList days;
        // Day 1 comes twice to test a repeated sign-in, and day 3 is left out to break the row.
        for (const int day : {1, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
            Clock::setFixedTime(QDateTime({2026, 3, day}, {10, 0}));
            m_server->signInAsGuest();
            const QJsonObject before = call(newlyGetUserSignWithRequestCompletionBlock).resultModel;
            const QJsonObject after = call(newlyUserSignWithRequestCompletionBlock).resultModel;
            // The state reported before signing in decides the answer: rs must repeat the earlier
            // issn.
            QCOMPARE(after["rs"], before["issn"]);
            days.append(QString("%1>%2").arg(before["cc"].toInt()).arg(after["cc"].toInt()));
        }
        // Each pair is the count before and after signing in. The second visit on day 1 stays at
        // 1, day 4 starts over after the gap, day 10 reaches seven, and day 11 begins a new row.
        QCOMPARE(days.join(' '), "0>1 1>1 1>2 0>1 1>2 2>3 3>4 4>5 5>6 6>7 0>1");
        // Ten coins for each day in a row, as the shelf's strip shows, and a prize on the seventh.
        QCOMPARE(balanceOnServer(), (1 + 2 + 1 + 2 + 3 + 4 + 5 + 6 + 1) * 10 + 200);
    }

    void givesEachGiftOnce()
    {
        // By default the gift isn't on offer: the task reads 4 and claiming it fails. On a server
        // that offers it, the task reads 3 until the gift is taken, then 4.
        QCOMPARE(call(getUserTaskStateWithCompletionBlock).resultModel.value("T1"), 4);
        QVERIFY(!call(getNewUserTaskWithRequestCompletionBlock).isSucceed);
        m_server.reset();
        m_server.emplace(server::Options{.offersNewUserGift = true});
        m_server->signInAsGuest();

        QCOMPARE(call(getUserTaskStateWithCompletionBlock).resultModel.value("T1"), 3);
        // The second claim of the new user's gift fails, while the other call reports success both
        // times.
        for (const bool isFirst : {true, false}) {
            QCOMPARE(call(getNewUserTaskWithRequestCompletionBlock).isSucceed, isFirst);
            QVERIFY(call(summitwxRequestCompletionBlock, "1").isSucceed);
        }
        QCOMPARE(call(getUserTaskStateWithCompletionBlock).resultModel.value("T1"), 4);
        QCOMPARE(balanceOnServer(), 5010);
        // The gift includes membership to 8 March, seven days after the fixed date.
        QCOMPARE(call(getUserinfoWithRequestCompletionBlcok).resultModel->ulve, "2026-03-08");
    }

private:
    // Optional, so that each test can replace the server with a new one, and one test can build it
    // again with other options.
    std::optional<TestServer> m_server;
};

QL_TEST(ServerTradeTest)
#include "ServerTradeTest.moc"
