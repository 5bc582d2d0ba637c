#include "App/Durability/ChildSupport.h"
#include "Foundation/Annotations/BookLabel.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Core/Home.h"
#include "Support/Files.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

constexpr int shelfSize = 8;
constexpr qsizetype charactersPerRound = 10;

QString reportedRoundPath()
{
    return Home::path() + "/reported-round";
}

/// The last round whose saves had all reached the database before the process was killed.
int reportedRound()
{
    return readFile(reportedRoundPath()).toInt();
}

BookPtr bookOnShelf(int index)
{
    return QLUserCacheManager::cachedBookWithBookId(QString::number(index + 1));
}

QString noteOfRound(int round)
{
    return QString("第%1轮的笔记").arg(round);
}

QString editedNoteOfRound(int round)
{
    return noteOfRound(round) + "，读完又改了一遍";
}

/// Each round's note marks its own characters, so that no note replaces another.
TextRange rangeOfRound(int round)
{
    return {round * charactersPerRound, charactersPerRound / 2};
}

BookLabelPtr labelOfRound(const Book &book, int round)
{
    for (const BookLabelPtr &label : book.bookLabels)
        if (label->range == rangeOfRound(round))
            return label;
    return nullptr;
}

/// What a reader does in a round: every book moves on, one gets a note, and the note of the round
/// before is rewritten.
void readOneRound(int round)
{
    for (int index = 0; index < shelfSize; ++index) {
        const BookPtr book = bookOnShelf(index);
        book->readingChapterIndex = round;
        book->setReadingSubIndex(round * charactersPerRound);
        if (index == round % shelfSize) {
            auto label = std::make_shared<BookLabel>();
            label->bid = book->bid;
            label->range = rangeOfRound(round);
            label->labelContent = noteOfRound(round);
            book->addBookLabel(label);
        }
        if (index == (round - 1) % shelfSize) {
            if (const BookLabelPtr earlier = labelOfRound(*book, round - 1))
                earlier->labelContent = editedNoteOfRound(round - 1);
        }
        book->save();
    }
}

} // namespace

/// Reading positions and notes are saved while the process is killed at random moments.
class ReadingKillTest : public QObject
{
    Q_OBJECT

private slots:
    void positionsAndNotesOutliveKills()
    {
        const QString home = scratchPath("killed");
        QVERIFY(runInChildProcess("fillShelf", home));
        // Each kill falls at another point of a round of saves.
        for (int steps = 1; steps <= 6; ++steps) {
            QVERIFY(killChildProcessAfter("readUntilKilled", home, steps, steps * 1300us));
            QVERIFY(runInChildProcess("checkShelfAfterKill", home));
        }
    }

    void fillShelf()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        signIn();
        for (int index = 0; index < shelfSize; ++index) {
            auto book = std::make_shared<Book>();
            book->bid = index + 1;
            book->bookName = QString("第%1本").arg(index + 1);
            book->save();
        }
        QLUserCacheManager::waitForBookSaves();
    }

    void readUntilKilled()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        signIn();
        // Goes on from the last round that every book had saved before the kill, so that positions
        // only move forward and no rewrite of a note is skipped.
        qint64 lastWholeRound = bookOnShelf(0)->readingChapterIndex;
        for (int index = 1; index < shelfSize; ++index)
            lastWholeRound = std::min(lastWholeRound, bookOnShelf(index)->readingChapterIndex);
        const int first = int(lastWholeRound) + 1;
        for (int round = first;; ++round) {
            readOneRound(round);
            QLUserCacheManager::waitForBookSaves();
            writeReport(reportedRoundPath(), QByteArray::number(round));
            reportStep();
        }
    }

    void checkShelfAfterKill()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(isDatabaseSound(Home::documents() + "/cache.db"));
        signIn();
        const int reported = reportedRound();
        QVERIFY(reported > 0);
        QCOMPARE(QLUserCacheManager::allBookIds().size(), shelfSize);
        for (int index = 0; index < shelfSize; ++index) {
            const BookPtr book = bookOnShelf(index);
            QVERIFY(book);
            QVERIFY(book->readingChapterIndex >= reported);
            QCOMPARE(book->readingSubIndex(), book->readingChapterIndex * charactersPerRound);
        }
        for (int round = 1; round <= reported; ++round) {
            const BookLabelPtr label = labelOfRound(*bookOnShelf(round % shelfSize), round);
            QVERIFY2(label, qPrintable(noteOfRound(round)));
            // The newest note may have been rewritten after its round was reported.
            if (round < reported)
                QCOMPARE(label->labelContent, editedNoteOfRound(round));
            else
                QVERIFY(label->labelContent.startsWith(noteOfRound(round)));
        }
    }
};

QL_TEST(ReadingKillTest)
#include "ReadingKillTest.moc"
