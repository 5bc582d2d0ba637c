#pragma once

#include <QString>

#include <optional>

// What only some kinds of book offer the reading screen. A controller hands out the ones that its
// book has (QLBaseReaderController::pageNavigation() and its neighbours); the others are null.

namespace ql {

/// A book read as linked pages, which has a home page and a page before and after the one shown.
class PageNavigation
{
public:
    virtual void goHomePage() = 0;
    virtual void goPrevPage() = 0;
    virtual void goNextPage() = 0;

protected:
    ~PageNavigation() = default;
};

/// A book served chapter by chapter, whose coming chapters can be bought ahead.
class ChapterSubscription
{
public:
    /// Offers the chapters after the current one for purchase.
    virtual void chapterSubscribe() = 0;

protected:
    ~ChapterSubscription() = default;
};

/// A book whose text links to its own chapters.
class ChapterLinks
{
public:
    /// The chapter that a link inside the book leads to; nothing when it leads nowhere.
    virtual std::optional<qsizetype> chapterIndexForLink(const QString &link) const = 0;

protected:
    ~ChapterLinks() = default;
};

} // namespace ql
