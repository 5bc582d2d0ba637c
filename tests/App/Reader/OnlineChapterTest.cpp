/*
 * Serves random bytes as a chapter's body, checks what the reader shows and what its folder holds,
 * then serves real text and loads again. The server answers in two steps, first with the body's
 * address and then with the body, so the second attempt needs only the body replaced.
 */
#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "App/Tour/FormatTour.h"
#include "Network/NetworkService.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "ServerSupport/Calls.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QDir>
#include <QRandomGenerator>

using namespace ql;
using namespace ql::test;

class OnlineChapterTest : public QObject
{
    Q_OBJECT

private slots:
    /// A chapter whose body is no text is not obtained: the error page offers to load it again,
    /// nothing is kept, and the chapter shows once the server sends its text.
    void showsTheErrorPageForAChapterThatIsNoText()
    {
        Application app;
        // The fill covers 4000 / 4 = 1000 whole words, so no byte stays uninitialized; a size that
        // is no multiple of 4 would leave a tail. The fixed seed gives the same bytes on every
        // run.
        QByteArray noise(4000, Qt::Uninitialized);
        QRandomGenerator(6).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        app.server.answerWith(
            "getchapterurl",
            QString(R"({"rs":1,"dt":[{"url":"%1"}]})").arg(app.server.url("/noise")).toUtf8());
        app.server.answerWith("/noise",
                              server::Response{.contentType = "text/plain", .body = noise});
        const BookPtr book = call(NetworkService::getBookInfoWithRequestCompletionBlcok,
                                  {{"bid", QString::number(TestServer::freeBookId)}})
                                 .resultModel;
        QVERIFY(book);

        open(app, book, 0);
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Error); }));
        QVERIFY(dismissReaderTip());
        QVERIFY(findText("重新加载"));
        screenshot("online-chapter-no-text");
        const QDir folder(Book::bookDirectoryPathOfBookid(book->bookId()));
        // Lists the folder anew at each call. The open pattern and the Hidden flag also catch a
        // partial file under another ending.
        const auto chapterFiles = [&folder] {
            return folder.entryList({"chapter_*"}, QDir::Files | QDir::Hidden);
        };
        QCOMPARE(chapterFiles(), QStringList());

        // Replaced before the tap, or the second attempt could fetch the noise again.
        app.server.answerWith("/noise", server::Response{.contentType = "text/plain",
                                                         .body = "第一章\n墨屿的渡口。"});
        QVERIFY(clickText("重新加载"));
        QVERIFY(waitUntil([] { return showsPage(BookPageType::Content, "墨屿的渡口"); }));
        QVERIFY(chapterFiles().contains("chapter_1.txt"));
    }
};

QL_TEST(OnlineChapterTest)
#include "OnlineChapterTest.moc"
