/*
 * Searches books both through BookSearchOperator directly and through the search screen. The
 * operator gives its hits a page at a time until it is at its end, and each hit carries a line of
 * context, the range of the match in it, and its place in the book. The tests check how contexts
 * are cut, that either Chinese script finds the text as shown, that paging loses and repeats
 * nothing, and that a newer search replaces an older one. Local books are divided into chapters
 * after import, so the tests wait for the chapters before they search.
 */
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "LocalBooks/Epub/EpubFixture.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/Importing.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "OnlineBooks/Registration.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Reader/Search/BookSearchHistory.h"
#include "Reader/Search/BookSearchOperator.h"
#include "Reader/Search/BookSearchVC.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;

namespace {

QStringList contents(const QList<BookSearchCellItem> &hits)
{
    QStringList texts;
    for (const BookSearchCellItem &hit : hits)
        texts << hit.content;
    return texts;
}

/// A search screen over the book, with what it hands to the reader.
class Search
{
public:
    explicit Search(const BookPtr &book)
    {
        // The stack takes ownership of the screen, and the plain pointer stays for lookups. The
        // callback writes to this object, which must therefore stay in place while the screen can
        // still report a choice.
        auto owned = std::make_unique<BookSearchVC>(
            book, [this](const BookSearchSelection &chosen) { selection = chosen; });
        screen = owned.get();
        showScreen(new Screen)->push(std::move(owned), Animated::No);
        settle();
    }

    /// Types the text and presses Return, without waiting for the hits.
    void searchFor(const QString &text)
    {
        typeInto(screen->view()->findChild<TextField *>(), text);
        key(Qt::Key_Return);
    }

    [[nodiscard]] bool waitForHits() const
    {
        // The progress view stands for a search under way, so its absence is taken as the end. The
        // result is false if it does not go away in time.
        return waitUntil([] { return !ViewUtils::isProgressViewShown(); });
    }

    QWidget *results() const
    {
        for (auto *list : screen->view()->findChildren<ListView *>()) {
            if (list->isVisible())
                return list;
        }
        return nullptr;
    }

    BookSearchVC *screen = nullptr;
    std::optional<BookSearchSelection> selection;
};

// The searched word occurs twice in this sentence, so even a book that holds it once gives two
// hits.
const char *const economy = "经济学家说，经济好了，大家都好。";

/// A book from the store, with its one chapter on disk.
BookPtr onlineBookOf(const QString &text)
{
    auto book = std::make_shared<Book>();
    book->bid = 3001;
    book->ext = "txt";
    auto chapter = std::make_shared<Chapter>();
    chapter->bid = book->bid;
    chapter->vid = 3001'00001;
    chapter->oid = 1;
    chapter->ext = "txt";
    chapter->vn = "第一章";
    book->chapters.items().append(chapter);
    writeFile(chapter->chapterFilePath(), text.toUtf8());
    return book;
}

} // namespace

class BookSearchTest : public QObject
{
    Q_OBJECT

    BookPtr m_book;

private slots:
    void initTestCase()
    {
        registerLocalBooks();
        registerOnlineBooks();
        signIn();
        BookReaderSetting::sharedBookReaderSetting().reset();
        m_book = importBook("诗.txt", "关山月，明月出天山。\n苍茫云海间，长风几万里，吹度玉门关。\n"
                                      "汉下白登道，胡窥青海湾。由来征战地，不见有人还。关");
        QVERIFY(m_book);
        // The chapters arrive some time after this call, hence the wait. The text ends in the
        // searched character without a line feed, which tests a hit at the very end.
        chaptering(m_book);
        QVERIFY(waitUntil([&] { return !m_book->chapters.isEmpty(); }));
    }

    void cutsContextsAtLineFeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The last line has 24 characters before its hit, of which the row keeps 19 behind the
        // dots. The second line has only 16 before its hit, so its row starts at the line feed,
        // without dots.
        QTest::newRow("at both ends of lines")
            << "关"
            << QStringList{"...关山月，明月出天山。", "苍茫云海间，长风几万里，吹度玉门关。",
                           "...，胡窥青海湾。由来征战地，不见有人还。关"};
        QTest::newRow("inside a line") << "明月" << QStringList{"...关山月，明月出天山。"};
        QTest::newRow("nowhere") << "阳关" << QStringList{};
    }

    void cutsContextsAtLineFeeds()
    {
        QFETCH(QString, text);
        BookSearchOperator search(*m_book, text);
        QList<BookSearchCellItem> hits = search.nextPageSearchList();
        QVERIFY(search.isAtEnd());
        QTEST(contents(hits), "expected");
        // The range counts from the start of the row, dots included: in the row for 明月 the match
        // is at 7, after three dots and four characters, with length 2.
        for (const BookSearchCellItem &hit : hits)
            QCOMPARE(hit.content.mid(hit.fitRange.location, hit.fitRange.length), text);
    }

    void findsTheTextAsThePagesShowIt_data()
    {
        QTest::addColumn<BookPtr>("book");
        // Repeated 700 times without a line feed, the sentence gives 1,400 hits in a single line.
        const BookPtr text = importBook("经济.txt", QByteArray(economy).repeated(700));
        chaptering(text);
        QVERIFY(waitUntil([&] { return !text->chapters.isEmpty(); }));
        QTest::newRow("txt") << text;
        QTest::newRow("epub written in Traditional") << BookPtr(
            importEpub(epubOfChapters({"<p>經濟學家說，經濟好了，大家都好。</p>"}), "經濟.epub"));
        QTest::newRow("epub written in Simplified")
            << BookPtr(importEpub(epubOfChapters({"<p>" + QByteArray(economy) + "</p>"})));
        QTest::newRow("online") << onlineBookOf(economy);
    }

    void findsTheTextAsThePagesShowIt()
    {
        QFETCH(BookPtr, book);
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        // The language is set before the search because hits are expected in the script that the
        // pages show. The guard sets it back even when a failed check leaves the method early.
        const auto simplified = qScopeGuard(
            [] { AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese); });

        for (const QString typed : {"經濟", "经济"}) {
            // Both spellings must find the text whichever script the book is written in, and the
            // context shows the Traditional form either way.
            const QList<BookSearchCellItem> hits =
                BookSearchOperator(*book, typed).nextPageSearchList();
            QVERIFY2(hits.size() >= 2, qPrintable(typed));
            const BookSearchCellItem &hit = hits.first();
            QCOMPARE(hit.content.mid(hit.fitRange.location, hit.fitRange.length), "經濟");

            // The page that the hit leads to marks it.
            const auto reader = QLBaseReaderController::readerControllerForBook(book);
            BookPageVC *page = reader->rcPageVCForChapterIndexCharacterInChapterSearchContent(
                hit.chapterIndex, hit.characterInChapter, typed);
            // The page gets its content later, and its marks are checked only once it has it.
            QVERIFY(waitUntil([&] { return page->pageType == BookPageType::Content; }));
            QVERIFY(!page->searchResult().isEmpty());
            // Nothing here owns the page, so it is deleted by hand, while its reader is still
            // alive.
            delete page;
        }
    }

    /// Chapters are read side by side, further at once the longer none has a hit: the pages still
    /// hold every hit once, in the book's order, however the hits and the gaps fall.
    void pagesThroughEveryHitInOrder()
    {
        QList<QByteArray> bodies;
        QList<int> expected;
        for (int chapter = 0; chapter < 60; ++chapter) {
            // Long gaps, single hits, and chapters that fill more than a page.
            const int hits = chapter < 12 || chapter % 4 == 1 ? 0 : chapter * 7 % 45;
            QByteArray body = "<p>渡口无人。</p>";
            for (int hit = 0; hit < hits; ++hit)
                body += "<p>船过河心，灯影一晃。</p>";
            bodies.append(body);
            if (hits > 0)
                expected.append(hits);
        }
        const BookPtr book = importEpub(epubOfChapters(bodies));
        QVERIFY(book);

        BookSearchOperator search(*book, "灯影");
        QList<BookSearchCellItem> hits;
        while (!search.isAtEnd()) {
            const QList<BookSearchCellItem> page = search.nextPageSearchList();
            // Only the last page may be short; a short page before the end would mean that a gap
            // between hits had cut it off.
            QVERIFY(page.size() == BookSearchOperator::pageSize || search.isAtEnd());
            hits += page;
        }
        QList<int> perChapter;
        for (qsizetype index = 0; index < hits.size(); ++index) {
            // The book names none of its chapters, and each row still has a label.
            QCOMPARE(hits[index].chapterTitle, QString::number(hits[index].chapterIndex + 1));
            // A change of chapter starts a new count. Places must rise strictly within a chapter
            // and chapters must rise between them, so a repeated or misplaced hit fails here, and
            // a lost one fails in the final comparison of counts.
            const bool sameChapter =
                index > 0 && hits[index - 1].chapterIndex == hits[index].chapterIndex;
            if (sameChapter)
                QVERIFY(hits[index - 1].characterInChapter < hits[index].characterInChapter);
            else if (index > 0)
                QVERIFY(hits[index - 1].chapterIndex < hits[index].chapterIndex);
            if (sameChapter)
                ++perChapter.back();
            else
                perChapter.append(1);
        }
        QCOMPARE(perChapter, expected);
    }

    void keepsOnlyTheLatestSearchAndItsHistory()
    {
        QLUserCacheManager::clearHistory();
        Search search(m_book);
        for (const char *text : {"明月", "天山", "明月"}) {
            search.searchFor(text);
            QVERIFY(search.waitForHits());
        }
        // The newest search comes first, and one made again moves to the front instead of being
        // listed twice.
        QCOMPARE(QLUserCacheManager::cachedHistory(), QStringList({"明月", "天山"}));

        // The first search's page is still on its way when the second starts.
        search.searchFor("长风");
        // Both texts enter the history, but only the hits of the second may reach the list.
        search.searchFor("玉门");
        QVERIFY(search.waitForHits());
        QCOMPARE(QLUserCacheManager::cachedHistory(),
                 QStringList({"玉门", "长风", "明月", "天山"}));
        // The point lies in the first row. Each of the two texts occurs once in the book, so a
        // single result for 玉门 shows that the hits were not mixed.
        click(search.results(), {100, 20});
        QVERIFY(search.selection);
        QCOMPARE(search.selection->session->searchContent, "玉门");
        QCOMPARE(search.selection->session->searchResultArr.size(), 1);
    }
};

QL_TEST(BookSearchTest)
#include "BookSearchTest.moc"
