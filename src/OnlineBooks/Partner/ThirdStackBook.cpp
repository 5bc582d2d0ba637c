#include "OnlineBooks/Partner/ThirdStackBook.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Partner/PartnerChapters.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace ql {

namespace {

constexpr QStringView chinaMobile(u"中国移动");
constexpr QStringView chinaUnicom(u"中国联通");
/// The prefix of a chapter file's name, before the chapter's number.
constexpr qsizetype chapterFilePrefix = 8;

// Rounds the held chapters down to whole pages by integer division. If a page had 100 chapters,
// 250 held ones would give 200, so a page that was only partly filled is numbered again from its
// start.
qsizetype pageBase(const Book &book)
{
    return chapterPageSize * (book.chapters.size() / chapterPageSize);
}

// Goes by way of text so that 12 and "12" both give 12. A missing member or text that is no number
// gives 0.
qint64 integerOf(const QJsonValue &value)
{
    return textOfJson(value).toLongLong();
}

// WoRead wins when the book has both ids, and Missing is left for a book with neither.
BookSourceType fallbackSource(const Book &book)
{
    if (!book.woid.isEmpty())
        return BookSourceType::WoRead;
    return book.heid.isEmpty() ? BookSourceType::Missing : BookSourceType::HeRead;
}

} // namespace

BookSourceType defaultBookSource(const Book &book)
{
    if (book.cprs() == CopyrightState::Ordinary || book.cprs() == CopyrightState::NoCopyright)
        return BookSourceType::ContentServer;
    if (book.woid.isEmpty() && book.heid.isEmpty())
        return BookSourceType::Missing;
    const QString carrier = Config::text("carrierName");
    if (carrier == chinaMobile)
        return book.heid.isEmpty() ? fallbackSource(book) : BookSourceType::HeRead;
    if (carrier == chinaUnicom)
        return book.woid.isEmpty() ? fallbackSource(book) : BookSourceType::WoRead;
    return BookSourceType::Unchosen;
}

QList<BookSourceType> supportedBookSourceType(const Book &book)
{
    QList<BookSourceType> sources;
    if (!book.woid.isEmpty())
        sources.append(BookSourceType::WoRead);
    if (!book.heid.isEmpty())
        sources.append(BookSourceType::HeRead);
    return sources;
}

QStringList localizedSupportedBookSourceName(const Book &book)
{
    // Tests the ids in the same order as supportedBookSourceType, so that a position in one list
    // fits the other. Change both together.
    QStringList names;
    if (!book.woid.isEmpty())
        names.append(localized("沃阅读"));
    if (!book.heid.isEmpty())
        names.append(localized("和阅读"));
    return names;
}

bool isWholePayedThirdStackBook(const Book &book)
{
    // The same number means different things to the two partners: 2 is a whole sale for WoRead, 1
    // for HeRead. An empty charge type converts to 0 and matches neither.
    const qint64 chargeType = book.chargeType.toLongLong();
    return (book.bookSource == BookSourceType::WoRead && chargeType == 2)
           || (book.bookSource == BookSourceType::HeRead && chargeType == 1);
}

// Judges by the files in the book's folder alone, first by how many there are and then by the
// chapter numbers in their names.
bool isPayedForWholePayThirdStackBook(const Book &book)
{
    const QString folder = Book::bookDirectoryPathOfBookid(book.bookId());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QStringList paths;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        paths.append(files.next());
    if (paths.isEmpty())
        return false;
    // A negative value is raised to 0 before the cast, as it would otherwise wrap to a huge
    // unsigned number that no file count reaches.
    const auto firstPaid = quint64(std::max<qsizetype>(book.beginChapterToPay, 0));
    // With a first paid chapter of 11 there are only 10 free ones, so 11 chapter files must
    // include a paid one and the names need no reading.
    if (quint64(paths.size()) >= firstPaid)
        return true;
    return std::any_of(paths.crbegin(), paths.crend(), [firstPaid](const QString &path) {
        // sliced() must not start past the end, hence the min. A name of 8 characters or fewer
        // leaves an empty text, which converts to 0; a prefix followed by "12" gives 12.
        const QString name = QFileInfo(path).completeBaseName().sliced(
            std::min(chapterFilePrefix, QFileInfo(path).completeBaseName().size()));
        return name.toLongLong() >= qint64(firstPaid);
    });
}

// Reads the members by the book's current `bookSource`, which must be set before. For any other
// source the book stays as it is.
void updateBookInfo(Book &book, const QJsonObject &information)
{
    if (book.bookSource == BookSourceType::HeRead) {
        book.vct = integerOf(information["chapterSize"]);
        book.price = textOfJson(information["price"]);
        book.chargeType = textOfJson(information["chargeMode"]);
        // HeRead tells how many chapters are free, while the field holds the first paid one: 10
        // free chapters give 11.
        book.beginChapterToPay = integerOf(information["freeChapterCount"]) + 1;
    } else if (book.bookSource == BookSourceType::WoRead) {
        book.au = textOfJson(information["authorname"]);
        // Must be set before the loop, which hands it to each chapter to decide whether that one
        // is charged.
        book.beginChapterToPay = integerOf(information["beginchapter"]);
        QList<ChapterPtr> chapters;
        for (const QJsonValue &volume : information["chapterLst"].toArray()) {
            for (const QJsonValue &json : volume["charpterinfo"].toArray()) {
                auto chapter = std::make_shared<WoReadChapter>();
                chapter->initWithJsonWithBeginChapterIndex(json.toObject(), book.beginChapterToPay);
                chapter->bid = book.bid;
                chapter->ext = book.ext;
                chapters.append(chapter);
            }
        }
        // The answer holds the whole list, so it replaces the old one instead of being added.
        // Chapters keep the partner's number as `oid` here, unlike those from a paged answer.
        book.chapters.items() = chapters;
        book.vct = integerOf(information["chapternum"]);
        book.chargeType = textOfJson(information["chargetype"]);
    }
}

PartnerChapterPage PartnerChapterPage::of(const Book &book)
{
    // Copies plain values, so the result stays fixed while the book's list goes on growing.
    return {.bid = book.bid,
            .ext = book.ext,
            .beginChapterToPay = book.beginChapterToPay,
            .base = pageBase(book)};
}

QList<ChapterPtr> woBookGenerateChaptersFromNetworkResult(const Book &book,
                                                          const QJsonObject &answer)
{
    return woBookGenerateChaptersFromNetworkResult(PartnerChapterPage::of(book), answer);
}

QList<ChapterPtr> heBookGenerateChaptersFromNetworkResult(const Book &book,
                                                          const QJsonObject &answer)
{
    return heBookGenerateChaptersFromNetworkResult(PartnerChapterPage::of(book), answer);
}

QList<ChapterPtr> woBookGenerateChaptersFromNetworkResult(const PartnerChapterPage &page,
                                                          const QJsonObject &answer)
{
    QList<ChapterPtr> chapters;
    for (const QJsonValue &volume : answer["message"].toArray()) {
        // A volume without this member gives an empty array and adds no chapters.
        for (const QJsonValue &json : volume["charpterinfo"].toArray()) {
            auto chapter = std::make_shared<WoReadChapter>();
            chapter->initWithJsonWithBeginChapterIndex(json.toObject(), page.beginChapterToPay);
            // Replaces the partner's number by a running one that goes on across volumes: with a
            // base of 200 the first chapter gets 201. The charge was already decided from the
            // partner's number in the call above.
            chapter->oid = page.base + chapters.size() + 1;
            chapter->ext = page.ext;
            chapter->bid = page.bid;
            chapters.append(chapter);
        }
    }
    return chapters;
}

QList<ChapterPtr> heBookGenerateChaptersFromNetworkResult(const PartnerChapterPage &page,
                                                          const QJsonObject &answer)
{
    QList<ChapterPtr> chapters;
    for (const QJsonValue &json : answer["chapterList"].toArray()) {
        auto chapter = std::make_shared<HeReadChapter>();
        chapter->initWithJson(json.toObject());
        // The size is read before the append, hence the 1 added. HeRead lists its chapters without
        // volumes, and the charge comes from the entry itself, so `beginChapterToPay` plays no
        // part.
        chapter->oid = page.base + chapters.size() + 1;
        chapter->bid = page.bid;
        chapter->ext = page.ext;
        chapters.append(chapter);
    }
    return chapters;
}

} // namespace ql
