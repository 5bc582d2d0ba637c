// quillane-record-save CHAPTERS NOTES stores the record of one book of CHAPTERS chapters and NOTES
// notes in a home of its own, as the record of a long novel that a reader has marked up stands,
// and then saves it as reading does: a new reading place, a note, a chapter bought, each followed
// by a save in a turn of its own, until the database has them all. It prints as JSON the longest
// wait of the main thread's event loop over those saves, found by a timer that asks to run every
// millisecond:
//
//   {"chapters", "notes", "save_stall_ms"}

#include "BenchSupport.h"

#include "App/Wiring/Layers.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Process.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace ql;
using namespace ql::bench;

namespace {

constexpr int savesTimed = 12;
constexpr qsizetype charactersPerChapter = 4900;

void idle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

BookPtr longNovel(qsizetype chapterCount, qsizetype noteCount)
{
    auto book = std::make_shared<Book>();
    book->bid = 1;
    book->bookName = QStringLiteral("长篇");
    book->isLocalFile = true;
    book->localBookType = LocalBookType::Txt;
    const double length = double(chapterCount * charactersPerChapter);
    QList<ChapterPtr> chapters;
    chapters.reserve(chapterCount);
    for (qsizetype index = 0; index < chapterCount; ++index) {
        auto chapter = std::make_shared<Chapter>();
        chapter->oid = index + 1;
        chapter->vn = QStringLiteral("第%1章 风起").arg(index + 1);
        chapter->untrimStartCharacterIndex = index * charactersPerChapter;
        chapter->untrimCharacterCount = charactersPerChapter;
        chapter->startPercent = double(index * charactersPerChapter) / length;
        chapter->lengthPercentInBook = double(charactersPerChapter) / length;
        chapters.append(std::move(chapter));
    }
    book->chapters = std::move(chapters);
    const QDateTime date = QDateTime::currentDateTime();
    for (qsizetype index = 0; index < noteCount; ++index) {
        auto label = std::make_shared<BookLabel>();
        label->bid = book->bid;
        label->chapterIndex = index % std::max<qsizetype>(chapterCount, 1);
        label->range = {(index / std::max<qsizetype>(chapterCount, 1)) * 20 % 4000, 12};
        label->labelContent = QStringLiteral("第%1条笔记").arg(index + 1);
        label->editDate = date;
        book->bookLabels.append(std::move(label));
    }
    return book;
}

/// One change of the kind reading makes, by turns.
void change(Book &book, int turn)
{
    const qsizetype chapterCount = book.chapters.size();
    switch (turn % 3) {
    case 0:
        book.readingChapterIndex = (turn * 97) % std::max<qsizetype>(chapterCount, 1);
        book.setReadingSubIndex(turn * 10);
        break;
    case 1: {
        auto label = std::make_shared<BookLabel>();
        label->chapterIndex = book.readingChapterIndex;
        label->range = {4000 + turn, 8};
        label->labelContent = QStringLiteral("读到此处");
        book.addBookLabel(label);
        break;
    }
    default:
        if (chapterCount > 0)
            book.editChapter(turn % chapterCount).lockType = ChapterLockType::Bought;
    }
}

int run(qsizetype chapterCount, qsizetype noteCount)
{
    Wiring::registerLayers();
    auto user = std::make_shared<User>();
    user->un = "reader";
    user->unId = "reader";
    UserManager2::cacheUser(user);

    const BookPtr book = longNovel(chapterCount, noteCount);
    book->save();
    QLUserCacheManager::waitForBookSaves();
    idle(200);

    QJsonObject report{{"chapters", chapterCount}, {"notes", noteCount}};
    {
        const StallWatch watch;
        for (int turn = 0; turn < savesTimed; ++turn) {
            change(*book, turn);
            book->save();
            idle(20);
        }
        // The saves are written on their queue meanwhile; waiting for it here would stall.
        idle(1000);
        report["save_stall_ms"] = watch.longestMs();
    }
    QLUserCacheManager::waitForBookSaves();
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("Usage: quillane-record-save CHAPTERS NOTES\n", stderr);
        return 2;
    }
    const QTemporaryDir home;
    isolate(home);
    const Process process(argc, argv);
    return run(QString(argv[1]).toLongLong(), QString(argv[2]).toLongLong());
}
