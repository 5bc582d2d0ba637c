/*
 * Checks what the local server offers for reading and looking at: book details, searches, chapter
 * lists, web pages, pictures and ads. Data requests go through the client's functions by way of
 * call(), pages are fetched as text with bodyAt(), and pictures are loaded and decoded by
 * imageAt(). Most tests rely on the sample books of a plain TestServer, so their titles and ids
 * are fixed expectations; others add a book of their own or point the server at a folder that they
 * have filled beforehand.
 */
#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"
#include "Foundation/Online/Hotbook.h"
#include "Network/Downloads/ImageLoader.h"
#include "Network/StoreAddresses.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"

using namespace ql;
using namespace ql::NetworkService;
using namespace ql::test;

class ServerCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void describesTheSampleBooks()
    {
        TestServer server;
        QStringList described;
        // Four ids are asked for and three books come back: the unknown 9 is left out without an
        // error, and the others keep the order of the request.
        for (const BookPtr &book :
             call(getDetailBookListWithRequestCompletionBlock, {"1001", "9", "1003", "1004"})
                 .resultModel) {
            described.append(QStringList{book->bookName, book->ext, book->isc, book->es}.join(' '));
        }
        QCOMPARE(described, QStringList({"灯塔来信 txt 1 s", "星海种子站 txt 0 e",
                                         "借伞记（典藏版） epub 1 e"}));
        // Asked for alone, the same unknown id is an error with a message.
        QCOMPARE(call(getBookInfoWithRequestCompletionBlcok, {{"bid", "9"}}).errorStr,
                 "书籍不存在");

        server.signInAsGuest();
        // The request itself carries no page number; the call is made twice, and both times three
        // books must come with the free one in front.
        for (int page = 1; page <= 2; ++page) {
            const auto books =
                call(getRecommendBooksWithRequestCompletionBlcok, "科幻").resultModel;
            QCOMPARE(books.size(), 3);
            QVERIFY(books[0]->isRecommendBook && books[0]->bid == TestServer::freeBookId);
        }
        // The character searched for does not occur in the title found, so the match has to come
        // from something other than the title.
        QCOMPARE(call(searchkeylistRequestCompletionBlock, "沈").resultModel, {"灯塔来信"});
        QCOMPARE(call(getHotbooksWithRequestCompletionBlcok).resultModel.first()->ccu, "1001");
    }

    // A partner's book keeps its chapters at the partner; the lists count those.
    void listsCountThePartnersChapters()
    {
        TestServer server;
        const QString page = QString::fromUtf8(bodyAt(StoreAddress::subject("长篇")));
        QVERIFY2(page.contains("千章潮汐"), qPrintable(page));
        QVERIFY2(page.contains("周远汀 · 长篇 · 1200章"), qPrintable(page));
    }

    // The open web is a local demonstration that says so, whichever engine the client names, and
    // its results read as a reader would see them.
    void openWebResultsSayTheyAreADemonstration()
    {
        TestServer server;
        // The three addresses differ in path and in the name of the parameter. The first also adds
        // words to the title, 三国小说下载, yet the result must still be headed by 三国 alone.
        for (const QString path :
             {"/s?word=三国小说下载", "/s?q=三国", "/web/searchList.jsp?keyword=三国"}) {
            const QString page =
                QString::fromUtf8(bodyAt(server.url(server::Origin::OpenWeb, path)));
            QVERIFY2(page.contains("《三国》全本 TXT 免费下载"), qPrintable(path));
            QVERIFY2(page.contains("本地演示"), qPrintable(path));
            // Terms of the protocol and names of real search engines have no place in what the
            // reader sees.
            for (const char *word : {"百度", "搜狗", "神马", "octet-stream", "HEAD", "404",
                                     "Content-Length", "来路不明", "已损坏"})
                QVERIFY2(!page.contains(word), word);
        }
        const QString book = QString::fromUtf8(
            bodyAt(server.url(server::Origin::OpenWeb, "/files/%E4%B8%89%E5%9B%BD.txt")));
        QVERIFY(book.startsWith("三国\n\n第一章"));
        QVERIFY(!book.contains("第1段"));
    }

    // The book's page tells the signed-in reader that the online shelf holds the book already.
    void bookPageKnowsTheReadersOnlineShelf()
    {
        TestServer server;
        const auto page = [](qint64 id) {
            return QString::fromUtf8(
                bodyAt(NetworkDefine::bookDetailUrlForBookId(QString::number(id))));
        };
        // With nobody signed in, and then with a new guest whose shelf is empty, the page offers
        // to add the book.
        QVERIFY(page(TestServer::serialBookId).contains("加入书架"));
        server.signInAsGuest();
        QVERIFY(page(TestServer::serialBookId).contains("加入书架"));

        // Goes through one serial and one EPUB book, since both kinds have to be recognised on the
        // shelf.
        for (qint64 id : {TestServer::serialBookId, TestServer::epubBookId}) {
            QVERIFY(call(addOnlineBookWithRequestCompletionBlcok,
                         {.bkid = QString::number(id), .bn = "书", .obt = "0"})
                        .isSucceed);
            const QString shelved = page(id);
            QVERIFY(shelved.contains("已在书架"));
            QVERIFY(!shelved.contains("加入书架"));
            // Looks for the script call too, as a page could change its label and still let the
            // book be added twice.
            QVERIFY(!shelved.contains("collectBook"));
        }
        // Another reader's shelf is not this one's.
        QVERIFY(page(TestServer::freeBookId).contains("加入书架"));
        server.signInAsGuest("other-device");
        QVERIFY(page(TestServer::serialBookId).contains("加入书架"));
    }

    void listsChaptersInPages()
    {
        TestServer server;
        // With 1200 chapters and 500 to a page there are two full pages and a third of 200.
        server.addBook(7, 1200, 0);
        const auto page = [](const char *number) {
            return call(getBookVolumeListWithRequestCompletionBlcok, {"7", number, "500"})
                .resultModel;
        };
        QCOMPARE(page("1").size(), 500);
        QCOMPARE(page("3").size(), 200);
        // The third page starts with chapter 1001, so index 99 is chapter 1100.
        QCOMPARE(page("3").at(99)->vn, "第1100章");
        // The second number is the largest a signed 64-bit integer can hold. Multiplying it by the
        // page size would overflow, yet it has to give an empty list just as page 4 does.
        QVERIFY(page("4").isEmpty() && page("9223372036854775807").isEmpty());
    }

    void takesPlainFilesAndSkipsUnreadableOnes()
    {
        // Starts with a UTF-8 byte order mark, ends its lines with CR LF and has angle brackets in
        // its name; none of this may keep the book out.
        writeFile(scratchPath("books/<随笔>.txt"),
                  "\xEF\xBB\xBF引子\r\n第一章 起\r\n第二章还没写。\r\n");
        // These bytes are not valid UTF-8, as 0xB5 cannot begin a character.
        writeFile(scratchPath("books/旧编码.txt"), "\xB5\xDA\xD2\xBB\n");
        // Has a title line but no text after it.
        writeFile(scratchPath("books/空.txt"), "title: 空\n");
        // The files are written first, because the server is given the folder when it is built.
        TestServer server({.catalogueFolder = scratchPath("books")});

        const auto books = call(getRecommendBooksWithRequestCompletionBlcok, "").resultModel;
        QCOMPARE(books.size(), 1);
        // The file gives no title, so its name without the extension is used, brackets included.
        QCOMPARE(books[0]->bookName, "<随笔>");
        QVERIFY(books[0]->vct == 2);
        // The folder holds no picture, but the book must still have a cover that can be decoded.
        QVERIFY(!imageAt(books[0]->coverImageUrl).isNull());
    }

    void servesAdsOnlyWhenTold()
    {
        using enum AdvType;
        // Four types are asked for but only three ads are expected, as nothing is served for 99.
        const QList<AdvType> types{Launch, Shelf, HeaderBanner, AdvType(99)};
        {
            // The inner block ends the quiet server before the one with ads is started.
            const TestServer quiet;
            QVERIFY(call(getAdsWithRequestCompletionBlock, types).resultModel.isEmpty());
        }
        const TestServer server({.servesAds = true});
        const QList<AdvPtr> ads = call(getAdsWithRequestCompletionBlock, types).resultModel;
        QCOMPARE(ads.size(), 3);
        for (const AdvPtr &ad : ads)
            QVERIFY(!imageAt(ad->vcImgUrl).isNull());
        QVERIFY(!imageAt(server.url("/Content/Images/UserAvator/8.png")).isNull());
    }

private:
    // Waits in a local event loop until the data has arrived. The callback writes to locals by
    // reference, so this function must not return before it has run, and it has to be called from
    // within the loop, because a quit() before exec() has no effect. Data that cannot be decoded
    // gives a null image, which is what the callers test for.
    QImage imageAt(const QString &address)
    {
        QEventLoop loop;
        QImage image;
        ImageLoader::loadData(address, this, [&](const QByteArray &data) {
            image = QImage::fromData(data);
            loop.quit();
        });
        loop.exec();
        return image;
    }
};

QL_TEST(ServerCatalogueTest)
#include "ServerCatalogueTest.moc"
