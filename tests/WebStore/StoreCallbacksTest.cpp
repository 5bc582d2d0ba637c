#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "OnlineBooks/Registration.h"
#include "Platform/Ui/Screen.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "WebStore/Callbacks/StoreBookParameter.h"
#include "WebStore/Callbacks/WebBackCallPerformer.h"

#include <QFile>
#include <QUrl>

using namespace ql;
using namespace ql::test;

namespace {

QString rdt(const QString &json)
{
    return "rdt=" + QString::fromLatin1(QUrl::toPercentEncoding(json));
}

/// Follows a store link, as a book page would.
void follow(const QString &name, qint64 bookId)
{
    const auto performer = WebBackCallPerformer::webBackCallPerformerOfWebVC(nullptr);
    performer->handleWebBackCallWithUrl(
        "quillane://" + name + "?"
        + rdt(QStringLiteral(R"({"dt":[{"bid":%1,"bn":"测试书%1"}]})").arg(bookId)));
}

bool isOnTheOnlineShelf(qint64 bookId)
{
    const auto shelf = call(NetworkService::getOnlineBookShelfWithRequestCompletionBlcok);
    return std::ranges::any_of(shelf.resultModel, [&](const OnlineBookInfoPtr &entry) {
        return entry->bkid == QString::number(bookId);
    });
}

} // namespace

class StoreCallbacksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOnlineBooks(); }

    // A book that the shelf recommends to a new user is not the user's yet: fetching its free
    // chapters makes it so, on the account's online shelf too.
    void freeChaptersOfARecommendedBook()
    {
        constexpr qint64 bookId = 3201;
        TestServer server;
        server.addBook(bookId, 5, 3);
        server.signInAsGuest();
        showScreen(new Screen);
        auto recommended = std::make_shared<Book>();
        recommended->bid = bookId;
        recommended->bookName = "测试书3201";
        recommended->isRecommendBook = true;
        QLUserCacheManager::cacheBookWithBookIdBook(recommended->bookId(), recommended);

        ToastLog toasts;
        follow("bacthChapterFree", bookId);
        QVERIFY(toasts.waitFor("已加入下载队列"));
        QVERIFY(!toasts.texts.contains("已下载"));
        QVERIFY(waitUntil([&] { return isOnTheOnlineShelf(bookId); }));
        const auto shelved = [] {
            return QLUserCacheManager::cachedBookWithBookId(QString::number(bookId));
        };
        QVERIFY(!shelved()->isRecommendBook);
        QVERIFY(waitUntil([&] {
            const QList<ChapterPtr> &chapters = shelved()->chapters.items();
            return chapters.size() == 5
                   && std::ranges::all_of(chapters.first(3),
                                          [](const ChapterPtr &c) { return c->isDownloaded(); });
        }));
        QVERIFY(std::ranges::none_of(shelved()->chapters.items().sliced(3),
                                     [](const ChapterPtr &c) { return c->isDownloaded(); }));

        // Now every free chapter is here; a chapter gone from the disk is fetched again.
        toasts.texts.clear();
        follow("bacthChapterFree", bookId);
        QVERIFY(toasts.waitFor("已下载"));
        const ChapterPtr first = shelved()->chapters.value(0);
        QVERIFY(QFile::remove(first->chapterFilePath()));
        toasts.texts.clear();
        follow("bacthChapterFree", bookId);
        QVERIFY(toasts.waitFor("已加入下载队列"));
        QVERIFY(waitUntil([&] { return first->isDownloaded(); }));
    }

    void splitsNameAndRawParameters_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("with parameters") << "quillane://VolumeRead?rdt=%7B%7D"
                                         << "VolumeRead"
                                         << "rdt=%7B%7D";
        QTest::newRow("capital scheme") << "QUILLANE://Close"
                                        << "Close" << QString();
        QTest::newRow("second question mark") << "quillane://a?b?c"
                                              << "a"
                                              << "b?c";
        QTest::newRow("empty query") << "quillane://PayClose?"
                                     << "PayClose"
                                     << "";
    }

    void splitsNameAndRawParameters()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(QString, parameters);
        const WebBackCall call = WebBackCallPerformer::methodNameFromRequestUrlParams(link);
        QCOMPARE(call.name, name);
        QCOMPARE(call.parameters.isNull(), parameters.isNull());
        QCOMPARE(call.parameters, parameters);
    }

    void takesOnlyTheStoresFieldsOfABook_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<qint64>("bookId");
        QTest::addColumn<QString>("ext");
        QTest::newRow("plain") << rdt(R"({"dt":[{"bid":1001,"bn":"灯塔","ext":"txt"}]})") << 1001LL
                               << "txt";
        QTest::newRow("id as text") << rdt(R"({"dt":[{"bid":"1002"}]})") << 1002LL << "";
        QTest::newRow("id with a path") << rdt(R"({"dt":[{"bid":"../1"}]})") << 0LL << "";
        QTest::newRow("fractional id") << rdt(R"({"dt":[{"bid":1.5}]})") << 0LL << "";
        QTest::newRow("extension with a path")
            << rdt(R"({"dt":[{"bid":7,"ext":"../../x"}]})") << 7LL << "";
        QTest::newRow("not JSON") << rdt("{dt:") << 0LL << "";
        QTest::newRow("empty list") << rdt(R"({"dt":[]})") << 0LL << "";
        QTest::newRow("pair without a value") << "rdt" << 0LL << "";
        QTest::newRow("later pair wins")
            << rdt(R"({"dt":[{"bid":1}]})") + "&" + rdt(R"({"dt":[{"bid":2}]})") << 2LL << "";
    }

    void takesOnlyTheStoresFieldsOfABook()
    {
        QFETCH(QString, parameters);
        QFETCH(qint64, bookId);
        QFETCH(QString, ext);
        const BookPtr book = storeBookOfParameters(parameters);
        QCOMPARE(book ? *book->bid : 0, bookId);
        if (book)
            QCOMPARE(book->ext, ext);
    }

    void ignoresTheDevicesOwnFields()
    {
        const BookPtr book = storeBookOfParameters(rdt(R"({"dt":[{
            "bid": 5, "bookReadPath": "/etc", "localFileCoverImageName": "../../a.png",
            "localBookType": 2, "isLocalFile": true, "readingChapterIndex": 40,
            "isTempBook": false, "groupName": "x", "oid": "3",
            "vs": [{"vid": 51, "oid": 1, "bid": 99, "ext": "txt", "vok": "stolen"},
                   {"vid": 52, "oid": "2/../9", "ext": "txt"},
                   {"vid": 53, "oid": 3, "ext": "t/xt"}]}]})"));
        QVERIFY(book);
        QVERIFY(book->bookReadPath.isEmpty());
        QCOMPARE(book->localFileCoverImageName(), Book().localFileCoverImageName());
        QCOMPARE(book->localBookType, LocalBookType::Txt);
        QVERIFY(!book->isLocalFile);
        QCOMPARE(book->readingChapterIndex, 0);
        QVERIFY(book->groupName.isNull());
        QCOMPARE(book->oid, 3);

        QCOMPARE(book->chapters.size(), 2);
        const ChapterPtr first = book->chapters.value(0);
        QCOMPARE(first->bid, 5);
        QVERIFY(first->vok.isEmpty());
        QCOMPARE(first->ext, "txt");
        QCOMPARE(book->chapters.value(1)->oid, 3);
        QVERIFY(book->chapters.value(1)->ext.isEmpty());
    }
};

QL_TEST(StoreCallbacksTest)
#include "StoreCallbacksTest.moc"
