#pragma once

#include "Foundation/Record/BaseObject.h"

#include <optional>

namespace ql {

class Book;
class ChapterContentManager;

/// Why an obtained chapter may be read.
enum class ChapterLockType {
    /// A free chapter, or one not obtained yet.
    None = 0,
    Vip = 1,
    FreePeriod = 2,
    Bought = 3,
};

/// One chapter of a book: what the server says of it, or its place in a local book's text.
class Chapter : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// Where the downloaded chapter lives; the book's folder is made on the way. Null when there
    /// can be no such folder or file.
    QString chapterFilePath() const;
    virtual bool isDownloaded() const;
    QString downloadId() const;

    /// Whether what made the chapter readable still holds for the current user. `book` is the
    /// chapter's own, as it stands now: shelved or not, it says how long a free period lasts.
    bool canReadChapter(const Book &book) const;

    /// Records why the chapter, whose key has just arrived, is readable: by the membership, by
    /// the free period that `book` is in, or for good.
    void lockChapter(const Book &book);
    bool isFreeOrPayedChapter() const;

    bool isEqual(const Chapter &other) const;
    QString description() const;

    bool needToDownload = false;
    ChapterLockType lockType = ChapterLockType::None;
    std::optional<qint64> bid;
    /// The chapter's number, from 1. It names the file.
    std::optional<qint64> oid;
    /// With `bid`, the chapter's identity.
    std::optional<qint64> vid;
    /// The title.
    QString vn;
    /// The extension of the file, and its name on the server.
    QString ext;
    QString fn;
    /// 1 for a chargeable chapter.
    qint64 isc = 0;
    /// The content key, which an obtained chapter has.
    QString vok;

    /// Kept as the server sends them.
    qint64 ivippay = 0, iamtpay = 0, bs = 0, ws = 0;
    QString bvt, da, dpot, fm, sm;

    /// The pages cut for this chapter. Never archived.
    std::shared_ptr<ChapterContentManager> chapterContentManager;

    /// The chapter's place in the whole text of a local book, as shares and in characters.
    std::optional<double> startPercent;
    std::optional<double> lengthPercentInBook;
    qsizetype untrimStartCharacterIndex = 0;
    qsizetype untrimCharacterCount = 0;

private:
    QString pathInBookFolder() const;
};

/// A book's chapters are shared with the snapshots that workers read, and so are never changed
/// in place: Book::editChapter() gives one to change, first copying it if anything else holds it.
using ChapterPtr = std::shared_ptr<const Chapter>;

} // namespace ql
