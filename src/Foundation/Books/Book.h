#pragma once

#include "Foundation/Annotations/BookLabel.h"
#include "Foundation/Annotations/BookLabelIndex.h"
#include "Foundation/Annotations/BookMark.h"
#include "Foundation/Books/Chapter.h"
#include "Foundation/Files/FileDefine.h"
#include "Foundation/Record/LazyList.h"
#include "Foundation/Text/AppLanguage.h"

#include <QDateTime>
#include <QVariant>

namespace ql {

class OnlineBookInfo;
class Book;
enum class BookTrait : quint8;
using BookPtr = std::shared_ptr<Book>;

enum class CopyrightState {
    Ordinary = 1,
    /// Only the first noCopyrightDownloadCount() chapters are offered.
    NoCopyright = 2,
    Partner = 3,
};

/// Where an online book's text comes from.
enum class BookSourceType {
    ContentServer = 0,
    WoRead = 1,
    HeRead = 2,
    /// A partner book that no partner has.
    Missing = 4,
    /// A partner book whose source the user has yet to choose.
    Unchosen = 5,
};

/// The text that a content operation produced last. The operation decides when it is valid.
struct BookContentCache
{
    std::optional<qint64> bid;
    /// 0 when the text is a whole book.
    qsizetype chapterIndex = 0;
    QString content;
    /// The script that the text was converted to; none for a text kept as it came.
    std::optional<AppLanguage> langCode;
};

/// One entry of the shelf: a local file, or a book served chapter by chapter. It is archived
/// whole, with its chapters, bookmarks and labels, and a change is kept only by save().
/// A book belongs to the main thread; a worker takes a snapshot().
class Book : public BaseDomain, public std::enable_shared_from_this<Book>
{
    QL_RECORD(BaseDomain)

public:
    /// Also fills the fields of a subclass, which must mark its paths neverFromJson().
    void initWithJson(const QJsonObject &json) override;
    void save();

    /// A copy of the same class with bookmarks and labels of its own. It shares the chapters, which
    /// are never changed in place (see editChapter()), except those with pages, which it copies
    /// without them: pages belong to the main thread. Records that a subclass points to are
    /// shared too, so a subclass replaces and never alters them.
    BookPtr snapshot() const;
    /// A snapshot for reading the text on a worker: without the bookmarks and labels, which a book
    /// marked all over has thousands of, and which would take the main thread a while to copy.
    BookPtr textSnapshot() const;

    /// The chapter at the index, to change. One that a snapshot or any other holder shares is
    /// first replaced in the list by a copy, so that they keep what they had. The index must be
    /// inside the list.
    Chapter &editChapter(qsizetype index);

    /// The text form of `bid`, under which the book is stored. Null without an id.
    QString bookId() const;
    bool isEqual(const Book &other) const;
    bool isEqual(const OnlineBookInfo &info) const;
    QString description() const;

    bool isTextBook() const;
    bool isWebBook() const;
    bool isImageBook() const;
    bool isUsingPage() const;
    bool isSupportCategory() const;
    bool isSupportBookMark() const;
    bool isSupportBookLabel() const;
    bool isSupportMoreCategory() const;
    bool isSupportSpeech() const;

    CopyrightState cprs() const;
    void setCprs(CopyrightState state);

    /// How many chapters a book without copyright offers. The first answer is kept.
    qsizetype noCopyrightDownloadCount();
    void setNoCopyrightDownloadCount(qsizetype count);

    /// The folder of an online book's chapter files, not created here. Null for an unsafe id.
    static QString bookDirectoryPathOfBookid(const QString &bookId);

    /// Plain absolute paths inside the home folder, which follow the home when it moves.
    QString localFilePath() const;
    void setLocalFilePath(const QString &path);
    /// The file that was imported, where `localFilePath` is a conversion of it.
    virtual QString importedFilePath() const { return localFilePath(); }
    QString localFileCoverImagePath() const;
    void setLocalFileCoverImagePath(const QString &path);
    /// The two paths as stored: while the home stays where it is, they change only with the
    /// paths, and they take no work to read, which counts on a shelf of thousands.
    const QString &storedLocalFilePath() const { return m_localFilePath; }
    const QString &storedLocalFileCoverImagePath() const { return m_localFileCoverImagePath; }
    QString localFileCoverImageName() const;
    void setLocalFileCoverImageName(const QString &name);

    /// Null when the chapter has no text. It may read files.
    virtual QString contentOfChapterIndex(qsizetype chapterIndex) const;

    /// How many chapters, from the first, the contents list: a book may hold chapters after them
    /// that only its links lead to.
    virtual qsizetype listedChapterCount() const { return chapters.size(); }
    /// Whether a chapter is marked for download: from the list when it is in memory, else as the
    /// book was stored; null when only the list itself could tell.
    std::optional<bool> isAnyChapterMarkedForDownload() const;
    /// Notes what isAnyChapterMarkedForDownload() answers for a list that is in memory, before the
    /// book is stored.
    void noteChaptersMarkedForDownload();

    /// The content without its markup.
    virtual QString pureTextContentOfChapterIndex(qsizetype chapterIndex) const;

    /// One slot for all books. Safe on any thread.
    static std::optional<BookContentCache> bookContentCache();
    static void setBookContentCache(std::optional<BookContentCache> cache);

    /// Drops the cached text and every chapter's pages.
    void clearSpaceCache();

    /// Removes the book's files and stops its downloads. The stored record stays.
    void deleteAllChapterContents();
    /// What deleteAllChapterContents does for a local book, from its file and type alone, so that
    /// a worker may do it for many once their records are gone.
    static void deleteLocalFiles(const QString &importedFile, LocalBookType type);

    QList<BookLabelPtr> bookLabelsOfChapterIndex(qsizetype chapterIndex) const;

    /// Puts the label first, in place of those that it overlaps. The caller saves the book.
    void addBookLabel(const BookLabelPtr &label);

    /// The character, or the page of an image book, inside the reading chapter. When none is
    /// stored it is derived from `readingPercent` or `page`, which may set `readingChapterIndex`:
    /// ask for this first.
    qsizetype readingSubIndex();
    void setReadingSubIndex(std::optional<qsizetype> subIndex);
    /// Whether readingSubIndex() has a stored answer, and so reads no text to derive one.
    bool hasReadingSubIndex() const { return m_readingSubIndex.has_value(); }

    std::optional<qint64> bid;
    QString bookName;
    /// The author and the summary.
    QString au;
    QString sm;
    QString coverImageUrl;
    LazyList<ChapterPtr> chapters;
    /// Whether a chapter was marked for download when the book was last stored, so that the shelf
    /// can tell without a long list that waits in the store. Null in a record stored before this
    /// was kept.
    std::optional<bool> hadChapterToDownload;
    QString versionOfChaptering;
    bool isLocalFile = false;
    LocalBookType localBookType = LocalBookType::Txt;
    BookSourceType bookSource = BookSourceType::ContentServer;

    /// Opened without being on the shelf, and so never stored.
    bool isTempBook = false;
    bool isRecommendBook = false;
    /// Null outside any group.
    QString groupName;
    QDateTime addToShelfDate;
    QDateTime lastReadDate;

    qsizetype readingChapterIndex = 0;
    /// Of the whole book for TXT, QEB and UMD files, else of the reading chapter.
    double readingPercent = 0;
    qsizetype page = 0;
    /// The page of a CHM book that was shown last.
    QString bookReadPath;
    QList<BookMarkPtr> bookMarks;
    /// Newest first.
    QList<BookLabelPtr> bookLabels;

    /// The serial state, "e" once finished.
    QString es;
    /// The extension of the content on the server.
    QString ext;
    /// 1 for a book that is downloaded as a whole.
    qint64 iswr = 0;
    /// The number of chapters on the server.
    qint64 vct = 0;
    /// The server's date texts of the latest chapter and of the latest change.
    QString vlut;
    QString dput;
    QDateTime localChapterUpdateDate;
    QDateTime serverChapterUpdateDate;
    /// What the request for similar books is made with.
    QString bton;

    /// Reads as 0 for a free book.
    QString isc;
    /// Whether the book is in a free period, and that period's last day.
    bool ifl = false;
    QString ifld;
    /// Not 0 when VIP members must pay too.
    qint64 ivippay = 0;
    qint64 iamtpay = 0;
    bool isAutoSubscribe = false;
    bool isFullPayTypeBookPayed = false;

    /// The ids at the partners, and their terms.
    QString heid, woid, cheid, cwoid, cwochid;
    qsizetype beginChapterToPay = 0;
    QString chargeType;
    QString price;

    bool isAudiobook = false;
    /// The audio service's records, as it describes them.
    QVariant album;
    QVariant currentTrack;
    double audioPercent = 0;

    /// Kept as the server sends them.
    qint64 cprt = 0, bs = 0, oid = 0;
    QString asc, bp, bt, chid, chn, coid, cv, da, dpot, isdr, islt, isor, ispt, lbvo, lvct, rwy;
    QString uat, uptm, ut, vid, vn;

private:
    bool hasTrait(BookTrait trait) const;
    bool isSplitFromOneText() const;
    qsizetype deriveReadingSubIndex();

    std::optional<CopyrightState> m_cprs;
    qsizetype m_noCopyrightDownloadCount = 0;
    std::optional<qsizetype> m_readingSubIndex;
    BookLabelIndex m_labelIndex;
    QString m_localFilePath;
    QString m_localFileCoverImagePath;
    QString m_localFileCoverImageName;
};

} // namespace ql
