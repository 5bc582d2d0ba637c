/*
 * Describes how a book is recorded and filled from JSON, makes the copies that workers read, and
 * answers questions about its kind, paths and chapters. snapshot() builds on textSnapshot(), and
 * both share chapters with the book, which is why a chapter is changed through editChapter(),
 * which first copies a shared one. What a book supports comes down to isLocalFile and the traits
 * of localBookType. Setters change only the object in memory; save() hands it to
 * QLUserCacheManager.
 */
#include "Foundation/Books/Book.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Files/LocalBookTypes.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "Foundation/Record/Fields.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace ql {

namespace {

constexpr qsizetype defaultNoCopyrightChapterCount = 100;

// The record's own recordType() makes the new object, so a subclass is copied as its own class.
// The cast relies on that type making a Record or a subclass of it.
template<typename Record>
std::shared_ptr<Record> copyOf(const Record &record)
{
    auto copy = std::static_pointer_cast<Record>(record.recordType().create());
    copy->copyFieldsFrom(record);
    return copy;
}

// Puts copies in place of the shared records. Nulls are removed first, because each remaining
// pointer is dereferenced.
template<typename Record>
void detachEach(QList<std::shared_ptr<Record>> &records)
{
    records.removeAll(nullptr);
    for (std::shared_ptr<Record> &record : records)
        record = copyOf(*record);
}

} // namespace

const RecordType &Book::staticRecordType()
{
    // fromJsonKey() gives the key that JSON uses in place of the field's name, so bookName is read
    // from bn. neverFromJson() keeps JSON from setting a path on this disk or passing a book off
    // as a local file. A member without a row, such as m_labelIndex, is not part of the record.
    static const RecordType type = describeRecord<Book>(
        "Book",
        {
            field<&Book::m_cprs>("cprs"),
            field<&Book::ifl>("ifl"),
            field<&Book::isAudiobook>("isAudiobook"),
            field<&Book::isLocalFile>("isLocalFile").neverFromJson(),
            field<&Book::isAutoSubscribe>("isAutoSubscribe"),
            field<&Book::isTempBook>("isTempBook"),
            field<&Book::ifld>("ifld"),
            field<&Book::album>("album"),
            field<&Book::currentTrack>("currentTrack"),
            field<&Book::audioPercent>("audioPercent"),
            field<&Book::ivippay>("ivippay"),
            field<&Book::iamtpay>("iamtpay"),
            field<&Book::groupName>("groupName"),
            field<&Book::bid>("bid"),
            field<&Book::bookName>("bookName").fromJsonKey("bn"),
            field<&Book::chapters>("chapters").fromJsonKey("vs").nestedInJson(),
            field<&Book::addToShelfDate>("addToShelfDate"),
            field<&Book::lastReadDate>("lastReadDate"),
            field<&Book::bookReadPath>("bookReadPath"),
            field<&Book::m_localFilePath>("localFilePath").neverFromJson(),
            field<&Book::m_localFileCoverImageName>("localFileCoverImageName"),
            field<&Book::m_localFileCoverImagePath>("localFileCoverImagePath").neverFromJson(),
            field<&Book::localBookType>("localBookType"),
            field<&Book::bookMarks>("bookMarks"),
            field<&Book::bookLabels>("bookLabels"),
            field<&Book::readingChapterIndex>("readingChapterIndex"),
            field<&Book::readingPercent>("readingPercent"),
            field<&Book::page>("page"),
            field<&Book::m_readingSubIndex>("readingSubIndex"),
            field<&Book::cprt>("cprt"),
            field<&Book::m_noCopyrightDownloadCount>("noCopyrightDownloadCount"),
            field<&Book::bookSource>("bookSource"),
            field<&Book::coverImageUrl>("coverImageUrl").fromJsonKey("fm"),
            field<&Book::asc>("asc"),
            field<&Book::au>("au"),
            field<&Book::bp>("bp"),
            field<&Book::bs>("bs"),
            field<&Book::bt>("bt"),
            field<&Book::chid>("chid"),
            field<&Book::chn>("chn"),
            field<&Book::coid>("coid"),
            field<&Book::cv>("cv"),
            field<&Book::da>("da"),
            field<&Book::dpot>("dpot"),
            field<&Book::es>("es"),
            field<&Book::ext>("ext"),
            field<&Book::isc>("isc"),
            field<&Book::isdr>("isdr"),
            field<&Book::islt>("islt"),
            field<&Book::isor>("isor"),
            field<&Book::ispt>("ispt"),
            field<&Book::iswr>("iswr"),
            field<&Book::lbvo>("lbvo"),
            field<&Book::lvct>("lvct"),
            field<&Book::rwy>("rwy"),
            field<&Book::sm>("sm"),
            field<&Book::uat>("uat"),
            field<&Book::uptm>("uptm"),
            field<&Book::ut>("ut"),
            field<&Book::vct>("vct"),
            field<&Book::vlut>("vlut"),
            field<&Book::vid>("vid"),
            field<&Book::vn>("vn"),
            field<&Book::oid>("oid"),
            field<&Book::bton>("bton"),
            field<&Book::dput>("dput"),
            field<&Book::localChapterUpdateDate>("localChapterUpdateDate"),
            field<&Book::serverChapterUpdateDate>("serverChapterUpdateDate"),
            field<&Book::isRecommendBook>("isRecommendBook"),
            field<&Book::isFullPayTypeBookPayed>("isFullPayTypeBookPayed"),
            field<&Book::heid>("heid"),
            field<&Book::woid>("woid"),
            field<&Book::cheid>("cheid"),
            field<&Book::cwoid>("cwoid"),
            field<&Book::cwochid>("cwochid"),
            field<&Book::beginChapterToPay>("beginChapterToPay"),
            field<&Book::chargeType>("chargeType"),
            field<&Book::price>("price"),
            field<&Book::versionOfChaptering>("versionOfChaptering"),
            field<&Book::hadChapterToDownload>("hadChapterToDownload"),
        });
    return type;
}

void Book::initWithJson(const QJsonObject &json)
{
    fillInheritedAndOwnFields(json);
}

void Book::save()
{
    // For a book that no shared_ptr owns, such as one on the stack, the lock gives null and a
    // snapshot is handed over instead. shared_from_this() would throw there.
    const BookPtr self = weak_from_this().lock();
    QLUserCacheManager::cacheBookWithBookIdBook(bookId(), self ? self : snapshot());
}

BookPtr Book::snapshot() const
{
    BookPtr copy = textSnapshot();
    // textSnapshot() leaves both lists empty. They are filled with the book's own records first,
    // which detachEach() then replaces by copies.
    copy->bookMarks = bookMarks;
    copy->bookLabels = bookLabels;
    detachEach(copy->bookMarks);
    detachEach(copy->bookLabels);
    return copy;
}

BookPtr Book::textSnapshot() const
{
    BookPtr copy = copyOf(*this);
    copy->bookMarks.clear();
    copy->bookLabels.clear();
    if (chapters.isPacked())
        return copy;

    // The few chapters that the reader has cut hold its pages, which a worker must neither
    // touch nor be the last to let go of.
    const QList<ChapterPtr> &shared = chapters.items();
    for (qsizetype index = 0; index < shared.size(); ++index) {
        if (!shared[index] || !shared[index]->chapterContentManager)
            continue;
        auto withoutPages = copyOf(*shared[index]);
        withoutPages->chapterContentManager.reset();
        // Only the pointer in the copy's list is replaced, so the book's own chapter keeps its
        // pages.
        copy->chapters.items()[index] = std::move(withoutPages);
    }
    return copy;
}

// Do not keep the returned reference across a snapshot: the snapshot can share the chapter, and a
// later write through the reference would change it there too.
Chapter &Book::editChapter(qsizetype index)
{
    ChapterPtr &chapter = chapters.items()[index];
    // At a count of 1 only the list holds the chapter, and it is changed in place. With one
    // snapshot the count is 2: the list gets a copy, whose own count is 1, so the next edit copies
    // nothing. A holder that lets go just after the check costs one needless copy.
    if (chapter.use_count() > 1) {
        chapter = copyOf(*chapter);
    } else {
        // The last other holder, perhaps a worker, let go of it once it had read it: those reads
        // come before the change.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    // Every chapter is made as a changeable record: only the pointers to it are const.
    return const_cast<Chapter &>(*chapter);
}

std::optional<bool> Book::isAnyChapterMarkedForDownload() const
{
    // A null answer means unknown, and only a packed list can give it; an empty list in memory
    // gives false.
    if (chapters.isPacked())
        return hadChapterToDownload;
    return std::ranges::any_of(chapters.items(),
                               [](const ChapterPtr &chapter) { return chapter->needToDownload; });
}

void Book::noteChaptersMarkedForDownload()
{
    if (!chapters.isPacked())
        hadChapterToDownload = isAnyChapterMarkedForDownload();
}

QString Book::bookId() const
{
    return bid ? QString::number(*bid) : QString();
}

bool Book::isEqual(const Book &other) const
{
    return this == &other || (bid && bid == other.bid);
}

bool Book::isEqual(const OnlineBookInfo &info) const
{
    // Without the check on bid, a book with no id would match an info whose bkid is empty, because
    // a null QString equals an empty one.
    return bid && bookId() == info.bkid;
}

QString Book::description() const
{
    // A single arg() call replaces all markers in one pass, so a book name that contains %3 is
    // left as it is.
    return QString("地址：%1,%2,%3")
        .arg(QString::asprintf("%p", static_cast<const void *>(this)), bookName, bookId());
}

bool Book::isTextBook() const
{
    return hasTrait(BookTrait::Text);
}

bool Book::isWebBook() const
{
    return hasTrait(BookTrait::Web);
}

bool Book::isImageBook() const
{
    return hasTrait(BookTrait::Image);
}

bool Book::isUsingPage() const
{
    // True for every online book; only a local file whose type has the SplitFromOneText trait
    // gives false.
    return !(isLocalFile && isSplitFromOneText());
}

bool Book::isSupportCategory() const
{
    return isTextBook() || !isLocalFile;
}

bool Book::isSupportBookMark() const
{
    return isTextBook() || isImageBook();
}

bool Book::isSupportBookLabel() const
{
    return isTextBook();
}

bool Book::isSupportMoreCategory() const
{
    // An online text book, whose contents load further pages of chapters.
    return localBookType == LocalBookType::Txt && !isLocalFile;
}

bool Book::isSupportSpeech() const
{
    return isTextBook();
}

bool Book::hasTrait(BookTrait trait) const
{
    return LocalBookTypes::traitsOf(localBookType).testFlag(trait);
}

bool Book::isSplitFromOneText() const
{
    // An online book of the plain-text type is served chapter by chapter.
    return hasTrait(BookTrait::SplitFromOneText)
           && (isLocalFile || localBookType != LocalBookType::Txt);
}

CopyrightState Book::cprs() const
{
    return m_cprs.value_or(CopyrightState::Ordinary);
}

void Book::setCprs(CopyrightState state)
{
    m_cprs = state;
}

qsizetype Book::noCopyrightDownloadCount()
{
    // 0 stands for undecided: any other count is returned as it is, and setting 0 makes the next
    // call derive again. Reading index 11 gives 12, which takes in the chapter being read; at
    // index 0, a vct of 2000 gives 100 and one of 40 gives 40.
    if (cprs() != CopyrightState::NoCopyright || m_noCopyrightDownloadCount != 0)
        return m_noCopyrightDownloadCount;

    // The index may come from a server, and adding to the largest one would overflow.
    if (readingChapterIndex > 0)
        m_noCopyrightDownloadCount = std::min<qsizetype>(readingChapterIndex, INT_MAX) + 1;
    else if (vct > 0)
        m_noCopyrightDownloadCount = std::min<qsizetype>(vct, defaultNoCopyrightChapterCount);
    else
        m_noCopyrightDownloadCount = std::max<qsizetype>(chapters.size(), 1);
    // Each branch gives at least 1, so a derived count is not taken for an undecided one on the
    // next call.
    return m_noCopyrightDownloadCount;
}

void Book::setNoCopyrightDownloadCount(qsizetype count)
{
    m_noCopyrightDownloadCount = count;
}

QString Book::bookDirectoryPathOfBookid(const QString &bookId)
{
    // The id becomes part of a folder name: 123 gives Book_123 under BookContent. Check the result
    // for null before building on it.
    return childPath(FileDefine::quillaneLibraryDirectory() + "/BookContent", "Book_" + bookId);
}

QString Book::localFilePath() const
{
    // The path is worked out at each read, so a moved home needs no change to the record. The
    // field itself holds the form that storablePath() gives and is not to be compared with a plain
    // path.
    return getRelativePath(m_localFilePath);
}

void Book::setLocalFilePath(const QString &path)
{
    m_localFilePath = storablePath(path);
}

QString Book::localFileCoverImagePath() const
{
    return getRelativePath(m_localFileCoverImagePath);
}

void Book::setLocalFileCoverImagePath(const QString &path)
{
    // Assigning the field directly would skip storablePath(), on whose form
    // localFileCoverImagePath() relies.
    m_localFileCoverImagePath = storablePath(path);
}

QString Book::localFileCoverImageName() const
{
    return "cover-defalt2";
}

void Book::setLocalFileCoverImageName(const QString &name)
{
    m_localFileCoverImageName = name;
}

} // namespace ql
