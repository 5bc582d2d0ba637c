#include "Foundation/Archive/ZipReader.h"
#include "Foundation/Books/Chapter.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QJsonArray>
#include <QXmlStreamReader>

using namespace ql;
using namespace ql::NetworkService;
using namespace ql::test;

namespace {

qint64 balance()
{
    const QJsonValue content = call(getAccountBookMoneyWithRequestCompletionBlcok).resultModel;
    return content[0]["balance"].toInteger(-1);
}

ChapterPtr chapterOf(qint64 book, int number)
{
    return call(getBookVolumeListWithRequestCompletionBlcok,
                {QString::number(book), QString::number(number), "1"})
        .resultModel.value(0);
}

/// Null when the server refuses.
QString addressOf(qint64 book, int number)
{
    return call(getChapterAddressWithRequestCompletionBlock,
                {QString::number(book), QString::number(*chapterOf(book, number)->vid)})
        .resultModel;
}

Outcome<ListResult<const Chapter>> buy(qint64 book, int first, int count)
{
    return call(buyChaptersWithRequestCompletionBlcok, {.bid = QString::number(book),
                                                        .oid = QString::number(first),
                                                        .rgc = QString::number(count),
                                                        .pmd = "amt"});
}

} // namespace

class ServerTradeTest : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY(addressOf(7, 3).isNull());
        QCOMPARE(buy(7, 3, 1).errorStr, "书币不足，请先充值");

        m_server->buyProduct("quillane.coins.600");
        QCOMPARE(buy(7, 3, 1).resultModel.size(), 1);
        const VolumePaymentInfoRequest run{.bid = "7", .oid = "1", .rgc = "13", .pmd = "amt"};
        const PaymentInfoPtr quote =
            call(getBatchVolumePaymentInfoWithRequestCompletionBlcok, run).resultModel.paymentInfo;
        QCOMPARE(QList<qint64>({quote->vs.size(), quote->price, quote->balance}),
                 QList<qint64>({10, 90, 590}));

        QCOMPARE(buy(7, 1, 13).resultModel.size(), 13);
        QCOMPARE(buy(7, 1, 13).resultModel.size(), 13);
        QVERIFY(!buy(7, 14, -5).isSucceed && !buy(7, 31, 1).isSucceed);
        QVERIFY(call(getVolumePaymentInfoWithRequestCompletionBlcok,
                     {.bid = "7", .oid = "14", .pmd = "amt"})
                    .resultModel.paymentInfo);
        QCOMPARE(balance(), 500);
        QVERIFY(!chapterOf(7, 13)->vok.isEmpty() && chapterOf(7, 14)->vok.isEmpty());

        m_server->signInAsGuest("another");
        QVERIFY(addressOf(7, 3).isNull());
    }

    void honoursOnlyItsOwnFreshAddresses()
    {
        const QString address = addressOf(TestServer::serialBookId, 1);
        QVERIFY(bodyAt(address).startsWith("去墨屿的船"));
        QCOMPARE(bodyAt(QString(address).replace("2f31.", "2f34.")), "403");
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
        m_server->start();
        QVERIFY(send(order));
        QCOMPARE(balance(), products[0]["coins"].toInteger());

        m_server->signInAsGuest("another");
        QVERIFY(!send(order));
        order.transactionIdentifier = "t2";
        QVERIFY(!send(order) && !send(orderOf("unknown", "t3")));
        QCOMPARE(balance(), 0);
    }

    void letsMembersReadUntilTheirLastDay()
    {
        m_server->buyProduct("quillane.vip.1");
        m_server->buyProduct("quillane.vip.3");
        QCOMPARE(call(getUserinfoWithRequestCompletionBlcok).resultModel->ulve, "2026-07-01");
        QVERIFY(addressOf(TestServer::paidBookId, 4).isNull());

        for (const int day : {1, 2}) {
            Clock::setFixedTime(QDateTime({2026, 7, day}, {23, 0}));
            m_server->signInAsGuest();
            QCOMPARE(addressOf(TestServer::serialBookId, 4).isNull(), day == 2);
        }
    }

    void sellsAWholeBookAsEpub()
    {
        const auto check = [] {
            return call(validateWholeReadBookDownloadWithRequestCompletionBlock,
                        {.bid = QString::number(TestServer::epubBookId)})
                .resultModel;
        };
        QVERIFY(!check()->hasPayed);
        QCOMPARE(check()->price, 60);
        m_server->buyProduct("quillane.coins.600");
        QVERIFY(buy(TestServer::epubBookId, 1, 200).isSucceed);
        QVERIFY(check()->hasPayed);

        const QString file =
            writeFile(scratchPath("book.epub"), bodyAt(addressOf(TestServer::epubBookId, 1)));
        const Result<ZipReader> zip = ZipReader::open(file);
        QVERIFY(zip);
        QCOMPARE(zip->fileNames().first(), "mimetype");
        QVERIFY(zip->read("OEBPS/c5.xhtml")->contains("当真是歪着头的"));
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
        for (const int day : {1, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
            Clock::setFixedTime(QDateTime({2026, 3, day}, {10, 0}));
            m_server->signInAsGuest();
            const QJsonObject before = call(newlyGetUserSignWithRequestCompletionBlock).resultModel;
            const QJsonObject after = call(newlyUserSignWithRequestCompletionBlock).resultModel;
            QCOMPARE(after["rs"], before["issn"]);
            days.append(QString("%1>%2").arg(before["cc"].toInt()).arg(after["cc"].toInt()));
        }
        QCOMPARE(days.join(' '), "0>1 1>1 1>2 0>1 1>2 2>3 3>4 4>5 5>6 6>7 0>1");
        // Ten coins for each day in a row, as the shelf's strip shows, and a prize on the seventh.
        QCOMPARE(balance(), (1 + 2 + 1 + 2 + 3 + 4 + 5 + 6 + 1) * 10 + 200);
    }

    void givesEachGiftOnce()
    {
        QCOMPARE(call(getUserTaskStateWithCompletionBlock).resultModel.value("T1"), 4);
        QVERIFY(!call(getNewUserTaskWithRequestCompletionBlock).isSucceed);
        m_server.reset();
        m_server.emplace(server::Options{.offersNewUserGift = true});
        m_server->signInAsGuest();

        QCOMPARE(call(getUserTaskStateWithCompletionBlock).resultModel.value("T1"), 3);
        for (const bool isFirst : {true, false}) {
            QCOMPARE(call(getNewUserTaskWithRequestCompletionBlock).isSucceed, isFirst);
            QVERIFY(call(summitwxRequestCompletionBlock, "1").isSucceed);
        }
        QCOMPARE(call(getUserTaskStateWithCompletionBlock).resultModel.value("T1"), 4);
        QCOMPARE(balance(), 5010);
        QCOMPARE(call(getUserinfoWithRequestCompletionBlcok).resultModel->ulve, "2026-03-08");
    }

private:
    std::optional<TestServer> m_server;
};

QL_TEST(ServerTradeTest)
#include "ServerTradeTest.moc"
