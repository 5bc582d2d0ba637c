#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Core/Home.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::QLUserCacheManager;
using namespace ql::test;

namespace {

QString databasePath()
{
    return Home::documents() + "/cache.db";
}

BookPtr savedBook(qint64 id, qsizetype chapterIndex)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->readingChapterIndex = chapterIndex;
    book->save();
    return book;
}

} // namespace

/// Saves that a full disk refuses are kept and written once there is room again.
class FullDiskSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { signIn(QTest::currentTestFunction()); }

    void aRefusedSaveIsWrittenOnceThereIsRoom()
    {
        const BookPtr read = savedBook(1, 1);
        QVERIFY(isBookStoredWithBookId("1"));
        {
            const FullDisk full(databasePath());
            read->readingChapterIndex = 7;
            read->save();
            // More than one transaction's worth, so that a batch fails in the middle as well.
            for (int id = 2; id <= 40; ++id)
                savedBook(id, id);
            removeBookWithBookId("40");
            QVERIFY(!isBookStoredWithBookId("2"));
        }
        // Nothing else is saved: the refused saves are tried again by themselves.
        QVERIFY(waitUntil([] { return isBookStoredWithBookId("39"); }));
        waitForBookSaves();
        QVERIFY(isDatabaseSound(databasePath()));

        removeMemoryCacheBooks();
        QCOMPARE(allBookIds().size(), 39);
        QVERIFY(!isBookExistWithBookId("40"));
        QCOMPARE(cachedBookWithBookId("1")->readingChapterIndex, 7);
        for (int id = 2; id < 40; ++id)
            QCOMPARE(cachedBookWithBookId(QString::number(id))->readingChapterIndex, id);
    }

    void aNewerSaveWinsOverARefusedOne()
    {
        const BookPtr read = savedBook(1, 1);
        QVERIFY(isBookStoredWithBookId("1"));
        {
            const FullDisk full(databasePath());
            read->readingChapterIndex = 2;
            read->save();
            waitForBookSaves();
        }
        read->readingChapterIndex = 3;
        read->save();
        // Past the first retry, which must not bring the refused position back.
        QTest::qWait(700);
        waitForBookSaves();
        removeMemoryCacheBooks();
        QCOMPARE(cachedBookWithBookId("1")->readingChapterIndex, 3);
    }
};

QL_TEST(FullDiskSaveTest)
#include "FullDiskSaveTest.moc"
