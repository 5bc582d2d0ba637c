#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Log/Log.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Online/SubscribInfo.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Reading/ChapterSubscribeManager.h"
#include "OnlineBooks/Registration.h"
#include "Platform/Core/Queues.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Support/ErrorLog.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

BookPtr bookWithChapters(qint64 id, qint64 count)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->bookName = QString("测试书%1").arg(id);
    book->ext = "txt";
    book->isTempBook = true;
    for (qint64 number = 1; number <= count; ++number) {
        auto chapter = std::make_shared<Chapter>();
        chapter->bid = id;
        chapter->vid = id * 100'000 + number;
        chapter->oid = number;
        chapter->isc = 1;
        chapter->ext = "txt";
        book->chapters.items().append(chapter);
    }
    return book;
}

QByteArray json(const char *text)
{
    return QByteArray(text);
}

} // namespace

class OnlineBookErrorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOnlineBooks(); }
    void init() { QLDefaultCacheManager::cacheLogsActivity(QList<LogPtr>()); }

    void logsAChapterThatCannotBeFetched_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("logged");
        QTest::newRow("refused") << json("{\"rs\":0,\"em\":\"不可读\"}")
                                 << "章节下载地址获取失败;url:";
        QTest::newRow("no address")
            << json("{\"rs\":1,\"dt\":[{\"url\":\"\"}]}") << "章节下载地址为空;url:";
        QTest::newRow("not a web address")
            << json("{\"rs\":1,\"dt\":[{\"url\":\"file:///etc/passwd\"}]}")
            << "章节下载地址为空;url:";
        QTest::newRow("empty file") << QByteArray() << "本章节无内容;url:";
    }

    void logsAChapterThatCannotBeFetched()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, logged);
        TestServer server;
        server.signInAsGuest();
        ScriptedServer files;
        server.answerWith(
            "getchapterurl",
            answer.isEmpty()
                ? QString("{\"rs\":1,\"dt\":[{\"url\":\"%1\"}]}").arg(files.url("/file")).toUtf8()
                : answer);

        const ChapterPtr chapter = bookWithChapters(2401, 1)->chapters.value(0);
        std::optional<NetworkError> result;
        BookDownloadManager::instance().downloadChapter(
            chapter, [&](const NetworkError &error) { result = error; });
        if (answer.isEmpty()) {
            QVERIFY(waitUntil([&] { return files.requests.size() == 1; }));
            files.answer(0, "");
        }
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QVERIFY(bool(*result));
        QVERIFY(!chapter->isDownloaded());

        const QStringList messages = loggedMessages(LogErrorCode::ChapterEmpty);
        QCOMPARE(messages.size(), 1);
        // Without a book, and with the address that failed, its token masked.
        QVERIFY2(messages.first().startsWith("bookname:(null)" + logged), qPrintable(messages[0]));
        const QString address = messages.first().section("url:", 1);
        QVERIFY(address.contains(answer.isEmpty() ? "/file" : "getchapterurl"));
        QVERIFY(!address.contains(server.requests("getchapterurl").first().text("tk")));
    }

    void logsAnAnswerWithoutKeysAndRefusesIt_data()
    {
        QTest::addColumn<bool>("isBatch");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<LogErrorCode>("code");
        QTest::addColumn<QString>("logged");
        QTest::newRow("single, no key") << false << json("{\"rs\":1,\"dt\":[{\"vok\":\"\"}]}")
                                        << LogErrorCode::SinglePurchaseKeyMissing
                                        << "单章;vok为空;oid:3;vid:230100003;rgc:1;pmd:;url:";
        QTest::newRow("single, no answer")
            << false << json("<html>busy</html>") << LogErrorCode::SinglePurchaseAnswerWrong
            << "单章;返回数据异常;oid:3;vid:230100003;rgc:1;pmd:;url:";
        QTest::newRow("batch, a key missing")
            << true
            << json("{\"rs\":1,\"dt\":[{\"vid\":230100003,\"oid\":3,\"isc\":1,\"vok\":\"k3\"},"
                    "{\"vid\":230100004,\"oid\":4,\"isc\":1,\"vok\":\"\"}]}")
            << LogErrorCode::BatchPurchaseKeyMissing
            << "批量;vok为空;oid:3;vid:230100003;rgc:20;pmd:;url:";
        QTest::newRow("batch, no answer")
            << true << json("{\"dt\":") << LogErrorCode::BatchPurchaseAnswerWrong
            << "批量;返回数据异常;oid:3;vid:230100003;rgc:20;pmd:;url:";
    }

    void logsAnAnswerWithoutKeysAndRefusesIt()
    {
        QFETCH(bool, isBatch);
        QFETCH(QByteArray, answer);
        QFETCH(LogErrorCode, code);
        QFETCH(QString, logged);
        TestServer server;
        server.signInAsGuest();
        const QString operation = isBatch ? "downloadbatchcachekey" : "downloadcachekey";
        server.answerWith(operation, answer);

        const BookPtr book = bookWithChapters(2301, 5);
        std::optional<ChapterAccessResult> outcome;
        const auto keep = [&](const NetworkError &, const ChapterAccessResult &result) {
            outcome = result;
        };
        if (isBatch)
            ChapterSubscribeManager::
                getBatchVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
                    book, *book->chapters.value(2), 20, keep);
        else
            ChapterSubscribeManager::
                getSingleVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
                    book, *book->chapters.value(2), keep);
        QVERIFY(waitUntil([&] { return outcome.has_value(); }));
        QVERIFY(!outcome->isSucceed);
        QVERIFY(!outcome->resultModel.subscribInfo);

        const QStringList messages = loggedMessages(code);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith("bookname:测试书2301" + logged),
                 qPrintable(messages.first()));
        QVERIFY(messages.first().contains(operation));
        QVERIFY(messages.first().contains(";server:" + QString::fromUtf8(answer)));
    }

    void takesAGoodAnswerAsItIs()
    {
        TestServer server;
        server.signInAsGuest();
        server.answerWith("downloadcachekey", json("{\"rs\":1,\"dt\":[{\"vok\":\"key\"}]}"));
        const BookPtr book = bookWithChapters(2302, 3);
        std::optional<ChapterAccessResult> outcome;
        ChapterSubscribeManager::
            getSingleVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
                book, *book->chapters.value(2),
                [&](const NetworkError &, const ChapterAccessResult &result) { outcome = result; });
        QVERIFY(waitUntil([&] { return outcome.has_value(); }));
        QVERIFY(outcome->isSucceed);
        QCOMPARE(std::get<QString>(outcome->resultModel.subscribInfo->userInfo), "key");
        for (LogErrorCode code :
             {LogErrorCode::SinglePurchaseKeyMissing, LogErrorCode::SinglePurchaseAnswerWrong})
            QVERIFY(loggedMessages(code).isEmpty());
    }

    void logsAListThatDoesNotAgreeWithTheServer()
    {
        TestServer server;
        server.addBook(2201, 505, 505);
        server.signInAsGuest();
        // Held from an older version of the book, which had more chapters.
        const BookPtr book = bookWithChapters(2201, 510);
        book->vct = 505;
        bool isDone = false;
        checkAndUpdateChapters(book, [&](const BookPtr &, const NetworkError &error, bool) {
            QVERIFY(!error);
            isDone = true;
        });
        QVERIFY(waitUntil([&] { return isDone; }));
        QCOMPARE(server.requests("getbookvolumelist").first().number("pi"), 2);
        QCOMPARE(loggedMessages(LogErrorCode::MoreChaptersCachedThanOnline),
                 QStringList{"bookname:测试书2201缓存章节数比服务器数据库多;缓存章节数:510"});
        QCOMPARE(loggedMessages(LogErrorCode::ChapterCountWrong),
                 QStringList{"bookname:测试书2201vct比实际章节数少;vct:505;实际:510;cprs:1;"
                             "thirdsource:0"});
    }
};

QL_TEST(OnlineBookErrorsTest)
#include "OnlineBookErrorsTest.moc"
