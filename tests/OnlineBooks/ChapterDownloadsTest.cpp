/*
 * Follows chapters from the list through the download to the text that is read. `TestServer`
 * answers the operations, among them the one that gives a chapter's address, and that address
 * leads either to a `ScriptedServer`, which holds requests until told, or back to `TestServer`.
 * The bytes that arrive are stored at the chapter's path, and `onlineBookContentOfChapterIndex`
 * decodes them from there. The download manager is one shared instance, so each test works with a
 * book id of its own.
 */
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/BookText.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Registration.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>

using namespace ql;
using namespace ql::test;

namespace {

BookPtr bookWithId(qint64 id)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->ext = "txt";
    book->isTempBook = true;
    return book;
}

// Derives the chapter's id from both numbers: book 2003 and chapter 1 give 200300001. Ids stay
// distinct between books while the number is below 100'000. Two calls with the same arguments
// describe the same chapter.
ChapterPtr chapterOf(qint64 bookId, qint64 number)
{
    auto chapter = std::make_shared<Chapter>();
    chapter->bid = bookId;
    chapter->vid = bookId * 100'000 + number;
    chapter->oid = number;
    chapter->ext = "txt";
    return chapter;
}

/// Every chapter address leads to the scripted server, which answers only when told.
void sendFilesTo(TestServer &server, const ScriptedServer &files)
{
    // All chapters get the same address, so the tests tell file requests apart only by their order
    // of arrival.
    server.answerWith("getchapterurl",
                      QString(R"({"rs":1,"dt":[{"url":"%1"}]})").arg(files.url("/file")).toUtf8());
}

} // namespace

class ChapterDownloadsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOnlineBooks(); }

    void loadsALongListInPagesOfFiveHundred()
    {
        TestServer server;
        server.addBook(2001, 1200, 1200);
        server.signInAsGuest();
        const BookPtr book = bookWithId(2001);

        bool isDone = false;
        // 1100 chapters need three pages of 500. The third brings what is left of the 1200, which
        // is why the list ends up longer than asked for.
        loadChapterListWithGivenCountWithCompletion(
            book, 1100, [&](const BookPtr &, const NetworkError &error, bool) {
                QVERIFY(!error);
                isDone = true;
            });
        QVERIFY(waitUntil([&] { return isDone; }));
        QCOMPARE(book->chapters.size(), 1200);
        // The list counts from 0 and the titles from 1.
        QCOMPARE(book->chapters.value(1099)->vn, "第1100章");
        const QList<server::Request> pages = server.requests("getbookvolumelist");
        QCOMPARE(pages.size(), 3);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].text("ps"), "500");
            QCOMPARE(pages[i].number("pi"), i + 1);
        }
    }

    void runsAtMostFiveDownloadsAtATime()
    {
        TestServer server;
        server.addBook(2002, 8, 8);
        server.signInAsGuest();
        ScriptedServer files;
        sendFilesTo(server, files);

        BookDownloadManager::instance().downloadAvaliableChaptersOfBook(bookWithId(2002));
        QVERIFY(waitUntil([&] { return files.requests.size() == 5; }));
        // Gives a sixth request the time to show up. Without this pause the test would only prove
        // that at least five run.
        settle();
        QCOMPARE(files.requests.size(), 5);
        // One finished download frees one place, so exactly one more request follows.
        files.answer(0, "第一章的正文");
        QVERIFY(waitUntil([&] { return files.requests.size() == 6; }));
        // Requests 1 to 5 are the ones still open; answering them makes room for the last two of
        // the eight chapters.
        for (qsizetype i = 1; i < 6; ++i)
            files.answer(i, "正文");
        QVERIFY(waitUntil([&] { return files.requests.size() == 8; }));
    }

    void leavesNoFileOfAChapterThatDidNotArriveWhole_data()
    {
        QTest::addColumn<bool>("isCutOff");
        QTest::newRow("cut off") << true;
        QTest::newRow("server error") << false;
    }

    void leavesNoFileOfAChapterThatDidNotArriveWhole()
    {
        QFETCH(bool, isCutOff);
        TestServer server;
        server.addBook(2003, 3, 3);
        server.signInAsGuest();
        ScriptedServer files;
        sendFilesTo(server, files);

        const ChapterPtr chapter = chapterOf(2003, 1);
        // Stays empty until the callback runs, which tells a download that is still running from
        // one that ended without an error.
        std::optional<NetworkError> result;
        BookDownloadManager::instance().downloadChapter(
            chapter, [&](const NetworkError &error) { result = error; });
        QVERIFY(waitUntil([&] { return files.requests.size() == 1; }));
        if (isCutOff) {
            // The connection closes after the first few bytes, and this must count as a failure
            // and not as a short chapter.
            files.answerPartly(0, "半章", 1000);
            files.close(0);
        } else {
            // The answer is complete and has a body, but its status is 500, so the body must not
            // be stored as the chapter.
            files.answer(0, "出错了", 500);
        }
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QVERIFY(bool(*result));
        QVERIFY(!chapter->isDownloaded());
    }

    /// Another server than ours may send a chapter in the encoding that its book came in.
    void readsAChapterInTheEncodingThatItCameIn_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("contentType");
        // Used for all rows but two. It is true only for the UTF-8 row; in the others the text
        // must be recognised although the header names the wrong charset.
        const QByteArray mislabelled = "text/plain; charset=utf-8";
        QTest::newRow("GB 18030") << QByteArray("GB18030") << mislabelled;
        QTest::newRow("GB 18030, no charset") << QByteArray("GB18030") << QByteArray("text/plain");
        QTest::newRow("GB 18030, declared")
            << QByteArray("GB18030") << QByteArray("text/plain; charset=gb18030");
        QTest::newRow("UTF-16 LE with a mark") << QByteArray("UTF-16LE") << mislabelled;
        QTest::newRow("UTF-16 BE with a mark") << QByteArray("UTF-16BE") << mislabelled;
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << mislabelled;
    }

    void readsAChapterInTheEncodingThatItCameIn()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, contentType);
        // The character 𠀋 lies outside the basic plane: it takes two units in UTF-16 and four
        // bytes in GB 18030, so a decoder for the smaller GB sets or for single units would lose
        // it.
        const QString text = QString("第一章 渡口\n茶峒的溪水清澈，𠀋字也在。");
        const bool writesMark = encoding.startsWith("UTF-16");
        QStringEncoder encoder(encoding.constData(), writesMark ? QStringConverter::Flag::WriteBom
                                                                : QStringConverter::Flag::Default);
        const QByteArray bytes = encoder(text);
        QVERIFY(!encoder.hasError());

        TestServer server;
        server.signInAsGuest();
        // The address carries a query, while the answer below is registered under the path alone.
        server.answerWith("getchapterurl", QString(R"({"rs":1,"dt":[{"url":"%1"}]})")
                                               .arg(server.url("/chapter?ticket=t"))
                                               .toUtf8());
        server.answerWith("/chapter", server::Response{.contentType = contentType, .body = bytes});
        const ChapterPtr chapter = chapterOf(2006, 1);
        std::optional<NetworkError> result;
        BookDownloadManager::instance().downloadChapter(
            chapter, [&](const NetworkError &error) { result = error; });
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QVERIFY(!*result);
        // The file keeps the bytes exactly as sent; decoding happens only when the chapter is
        // read.
        QCOMPARE(readFile(chapter->chapterFilePath()), bytes);

        // As after a restart: nothing cached, a new record of the book.
        Book::setBookContentCache(std::nullopt);
        const BookPtr book = bookWithId(2006);
        // A new object with the same ids leads to the same file, so the text can only come from
        // disk.
        book->chapters.items().append(chapterOf(2006, 1));
        // Reading also trims the text, so the expected text goes through the same function.
        QCOMPARE(onlineBookContentOfChapterIndex(*book, 0), trimmedStringForQuillane(text));
    }

    /// Bytes that read as text in no encoding are no chapter: nothing of them is kept.
    void refusesAChapterThatIsNoText()
    {
        QByteArray noise(4000, Qt::Uninitialized);
        // The fixed seed gives the same noise in each run. `fillRange` counts 32-bit words, 1000
        // for 4000 bytes; a size that isn't a multiple of 4 would leave the last bytes
        // uninitialized.
        QRandomGenerator(8).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        TestServer server;
        server.signInAsGuest();
        server.answerWith(
            "getchapterurl",
            QString(R"({"rs":1,"dt":[{"url":"%1"}]})").arg(server.url("/chapter")).toUtf8());
        server.answerWith("/chapter", server::Response{.contentType = "text/plain", .body = noise});
        const ChapterPtr chapter = chapterOf(2007, 1);
        std::optional<NetworkError> result;
        BookDownloadManager::instance().downloadChapter(
            chapter, [&](const NetworkError &error) { result = error; });
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QVERIFY(result->is(TransportError::UnusableContent));
        QVERIFY(!chapter->isDownloaded());
        // Looks at the whole folder, so a partial file left under another name would fail the test
        // too.
        QVERIFY(QDir(QFileInfo(chapter->chapterFilePath()).path()).isEmpty());
    }

    void showsALongChapterInTraditionalScript()
    {
        const ChapterPtr chapter = chapterOf(2004, 1);
        const BookPtr book = bookWithId(2004);
        book->chapters.items().append(chapter);
        // Written straight to the chapter's path, so this test needs neither a server nor a
        // download.
        writeFile(chapter->chapterFilePath(), QString(30'000, QChar(u'书')).toUtf8());

        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        const QString text = onlineBookContentOfChapterIndex(*book, 0);
        // The setting is shared by the whole process. It is put back before the checks, because a
        // failed check leaves the method at once.
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
        QVERIFY(!text.contains(u'书'));
        // The exact count shows that no character was lost or doubled in the conversion of the
        // long text.
        QCOMPARE(text.count(u'書'), 30'000);
    }
};

QL_TEST(ChapterDownloadsTest)
#include "ChapterDownloadsTest.moc"
