/*
 * Decides whether a chapter may be read, and works out where its file lies. lockChapter() stores
 * the reason for access in lockType, and canReadChapter() later tests that reason against the
 * current user and the book as they are then. Both chapterFilePath() and isDownloaded() start from
 * pathInBookFolder(), but only the former creates the folder.
 */
#include "Foundation/Books/Chapter.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Books/Book.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Files/FileDefine.h"
#include "Foundation/Record/Fields.h"
#include "Foundation/Text/Dates.h"
#include "Platform/Core/Clock.h"

#include <QDir>
#include <QFileInfo>

namespace ql {

namespace {

// A missing number becomes a null string and not "0", so downloadId() gives "12_7" for bid 12 and
// vid 7, but "12_" without a vid.
QString textOf(const std::optional<qint64> &number)
{
    return number ? QString::number(*number) : QString();
}

bool isCurrentUserVip()
{
    const UserPtr user = UserManager2::cachedUser();
    return user && user->isVIPValid();
}

bool isInFreePeriod(const Book &book)
{
    if (!Config::flag("isHttpTest"))
        return lastsThroughDay(book.ifld);

    // A test server's free periods end at a minute.
    const QDateTime end = converToDateWithFormat(book.ifld, "yyyy-MM-dd HH:mm");
    // A date that cannot be parsed counts as a period that is over; one that ends exactly now
    // still holds.
    return end.isValid() && end >= Clock::now();
}

} // namespace

const RecordType &Chapter::staticRecordType()
{
    static const RecordType type = describeRecord<Chapter>(
        "Chapter", {
                       field<&Chapter::needToDownload>("needToDownload"),
                       field<&Chapter::lockType>("lockType"),
                       field<&Chapter::ivippay>("ivippay"),
                       field<&Chapter::iamtpay>("iamtpay"),
                       field<&Chapter::bid>("bid"),
                       field<&Chapter::bs>("bs"),
                       field<&Chapter::bvt>("bvt"),
                       field<&Chapter::da>("da"),
                       field<&Chapter::dpot>("dpot"),
                       field<&Chapter::ext>("ext"),
                       field<&Chapter::fm>("fm"),
                       field<&Chapter::fn>("fn"),
                       field<&Chapter::isc>("isc"),
                       field<&Chapter::oid>("oid"),
                       field<&Chapter::sm>("sm"),
                       field<&Chapter::vid>("vid"),
                       field<&Chapter::vn>("vn"),
                       field<&Chapter::ws>("ws"),
                       field<&Chapter::vok>("vok"),
                       ignoredField<&Chapter::chapterContentManager>("chapterContentManager"),
                       field<&Chapter::startPercent>("startPercent"),
                       field<&Chapter::lengthPercentInBook>("lengthPercentInBook"),
                       field<&Chapter::untrimStartCharacterIndex>("untrimStartCharacterIndex"),
                       field<&Chapter::untrimCharacterCount>("untrimCharacterCount"),
                   });
    return type;
}

QString Chapter::chapterFilePath() const
{
    const QString path = pathInBookFolder();
    // mkpath() also succeeds when the folder exists, so repeated calls are fine. A path says
    // nothing of whether the file is there.
    return !path.isEmpty() && QDir().mkpath(QFileInfo(path).path()) ? path : QString();
}

bool Chapter::isDownloaded() const
{
    const QString path = pathInBookFolder();
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString Chapter::downloadId() const
{
    return textOf(bid) + '_' + textOf(vid);
}

bool Chapter::canReadChapter(const Book &book) const
{
    // Tested before `bid`, so a chapter obtained by membership needs a valid one even without a
    // book id.
    if (lockType == ChapterLockType::Vip)
        return isCurrentUserVip();
    // None and Bought never expire, and neither does a free-period chapter that has no book id.
    if (lockType != ChapterLockType::FreePeriod || !bid)
        return true;
    return isInFreePeriod(book);
}

void Chapter::lockChapter(const Book &book)
{
    if (!bid)
        return;
    // Membership comes before the free period: if both apply and ivippay is 0, the chapter is
    // locked as Vip and closes when the membership lapses, even while the period runs. With
    // ivippay set, `ifl` decides between FreePeriod and Bought.
    if (isCurrentUserVip() && !book.ivippay)
        lockType = ChapterLockType::Vip;
    else if (book.ifl)
        lockType = ChapterLockType::FreePeriod;
    else
        lockType = ChapterLockType::Bought;
}

bool Chapter::isFreeOrPayedChapter() const
{
    return isc == 0 || !vok.isEmpty();
}

bool Chapter::isEqual(const Chapter &other) const
{
    // A missing id equals 0, so two chapters without any ids are equal.
    return bid.value_or(0) == other.bid.value_or(0) && vid.value_or(0) == other.vid.value_or(0);
}

QString Chapter::description() const
{
    return QString("%1，%2,").arg(textOf(oid), vn);
}

QString Chapter::pathInBookFolder() const
{
    // For oid 3 and ext "zip" the name is "chapter_3.zip".
    return childPath(Book::bookDirectoryPathOfBookid(textOf(bid)),
                     "chapter_" + textOf(oid) + '.' + ext);
}

} // namespace ql
