/*
 * Holds two fixed lists of books and makes up chapter titles and paragraphs by arithmetic on the
 * chapter number, so no chapter text is stored per book. woReadBook and heReadBook hand out
 * pointers into the lists, and callers then ask the book itself for its chapters. heReadChapterId
 * packs book and chapter into one number and heReadChapterNumber takes it apart again, so both
 * must keep the same layout.
 */
#include "LocalServer/Partners/PartnerBooks.h"

#include <QStringList>

#include <array>

namespace ql::server {

namespace {

// The operators' books are ours too: a few sentences, turned into chapters by their numbers.
constexpr std::array sentences{
    u"港口的雾从清晨起就没有散过，灯塔的光只能照出一小圈灰白。",
    u"邮差把信塞进门缝的时候，总要敲两下门，像是怕惊醒屋里的人。",
    u"她把那封没有署名的信读了三遍，才发现落款处画着一只很小的船。",
    u"码头上的老人说，起雾的日子里，听得见很远的地方有人在唱歌。",
    u"渡轮晚点了四十分钟，候船室里的人却没有一个抱怨。",
    u"信纸上的字写得很慢，每一笔都像是在想下一句该说什么。",
    u"她决定回信，可是不知道该寄到哪里，只好把信放进了灯塔下的铁盒。",
    u"第二天早上，铁盒空了，盒底留着一片晒干的海草。",
    u"雾散的那天，海面上出现了一排从来没有见过的帆。",
    u"他们说，每一封寄不出去的信，最后都会找到自己的收信人。",
};
constexpr std::array chapterNames{u"雾里的信", u"灯塔下", u"晚点的渡轮", u"海草", u"帆",
                                  u"回信",     u"潮汐表", u"铁盒",       u"歌声", u"无名的船"};
constexpr int paragraphCount = 6;

// W100002 is longer than one chapter listing can be, and the empty last chapter of W100001 is also
// a paid one.
const std::array woReadBooks{
    PartnerBook{.id = "W100001",
                .title = "雾港来信",
                .author = "顾知白",
                .chapterCount = 30,
                .freeChapters = 3,
                .chargeType = "1",
                .price = "0.20",
                .emptyChapter = 30},
    PartnerBook{.id = "W100002",
                .title = "千章潮汐",
                .author = "周远汀",
                .chapterCount = 1200,
                .freeChapters = 1200,
                .chargeType = "1",
                .price = "0"},
    PartnerBook{.id = "W100009",
                .title = "已下架的书",
                .author = "佚名",
                .chapterCount = 3,
                .chargeType = "1",
                .isWithdrawn = true},
};

// The last three digits must differ between these ids, because bookPartOf builds chapter ids from
// them alone.
const std::array heReadBooks{
    PartnerBook{.id = "200000001",
                .title = "雾港来信",
                .author = "顾知白",
                .chapterCount = 30,
                .freeChapters = 3,
                .chargeType = "2",
                .price = "0.12",
                .emptyChapter = 30},
    PartnerBook{.id = "200000002",
                .title = "灯塔守夜人",
                .author = "许青禾",
                .chapterCount = 12,
                .freeChapters = 2,
                .chargeType = "1",
                .price = "3.00",
                .checksPicture = true},
    PartnerBook{.id = "200000003",
                .title = "潮汐订阅",
                .author = "许青禾",
                .chapterCount = 12,
                .freeChapters = 2,
                .chargeType = "3",
                .price = "5.00"},
    PartnerBook{.id = "200000004",
                .title = "千章潮汐",
                .author = "周远汀",
                .chapterCount = 1200,
                .freeChapters = 1200,
                .chargeType = "2",
                .price = "0"},
};

// The pointer leads into the static list, so the caller does not own it; an unknown id gives null.
template<size_t N>
const PartnerBook *find(const std::array<PartnerBook, N> &books, const QString &id)
{
    for (const PartnerBook &book : books) {
        if (book.id == id)
            return &book;
    }
    return nullptr;
}

} // namespace

QString PartnerBook::chapterTitle(int number) const
{
    // Names repeat every ten chapters: chapter 1 takes index 1 and chapter 10 takes index 0.
    return QString("第%1章 %2")
        .arg(number)
        .arg(QString::fromUtf16(chapterNames[size_t(number) % chapterNames.size()]));
}

QStringList PartnerBook::paragraphs(int number) const
{
    // Chapters count from 1, so the default emptyChapter of 0 matches none.
    if (number == emptyChapter)
        return {};
    QStringList paragraphs;
    for (int i = 0; i < paragraphCount; ++i) {
        // Chapter 1 starts its paragraphs at sentences 7, 0, 3, 6, 9 and 2, and the one starting
        // at 9 wraps round to 0 for its second sentence. The same number gives the same text each
        // time.
        const size_t first = size_t(number * 7 + i * 3) % sentences.size();
        paragraphs.append(QString::fromUtf16(sentences[first])
                          + QString::fromUtf16(sentences[(first + 1) % sentences.size()]));
    }
    return paragraphs;
}

const PartnerBook *woReadBook(const QString &id)
{
    return find(woReadBooks, id);
}

const PartnerBook *heReadBook(const QString &id)
{
    return find(heReadBooks, id);
}

namespace {

/// A chapter id is the book's last digits followed by the chapter's number in six.
constexpr qint64 chapterIdBase = 1'000'000;

qint64 bookPartOf(const PartnerBook &book)
{
    // Leading zeros drop out: "200000002" gives 2.
    return book.id.right(3).toLongLong();
}

} // namespace

QString heReadChapterId(const PartnerBook &book, int number)
{
    // Chapter 12 of book 200000002 becomes 2000012. Chapter numbers must stay below chapterIdBase
    // or they would run into the book's part.
    return QString::number(bookPartOf(book) * chapterIdBase + number);
}

std::optional<int> heReadChapterNumber(const PartnerBook &book, const QString &chapterId)
{
    bool isNumber = false;
    const qint64 id = chapterId.toLongLong(&isNumber);
    const qint64 number = id % chapterIdBase;
    // For that book "2000012" gives 12, while "2000013" is past its 12 chapters and "2000000"
    // names chapter 0, so both give nothing.
    if (!isNumber || id / chapterIdBase != bookPartOf(book) || number < 1
        || number > book.chapterCount)
        return std::nullopt;
    return int(number);
}

} // namespace ql::server
