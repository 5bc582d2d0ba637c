#pragma once

#include "Foundation/Books/Book.h"

namespace ql {

/// One entry of an EPUB's spine: an XHTML file in the unpacked folder.
class LNEpubChapter : public Chapter
{
    QL_RECORD(Chapter)

public:
    /// The path is home-relative, and empty for an entry whose file is missing.
    static std::shared_ptr<LNEpubChapter> initWithPathTitleChapterIndex(const QString &path,
                                                                        const QString &title);

    /// Absolute; null for a missing file.
    QString chapterPath() const;
    bool isDownloaded() const override { return true; }

    /// False for an entry that the book reaches only by its links, which the contents leave out.
    bool isLinear = true;

private:
    QString m_chapterPath;
};

/// A book that is read from an unpacked EPUB, imported or downloaded whole.
class LNEpubBook : public Book
{
    QL_RECORD(Book)

public:
    LNEpubBook();

    /// The chapter's HTML, with the text between its tags in the chosen script.
    QString contentOfChapterIndex(qsizetype chapterIndex) const override;

    /// Character for character what the chapter's pages show.
    QString pureTextContentOfChapterIndex(qsizetype chapterIndex) const override;

    /// The first chapter whose file a tapped link names.
    std::optional<qsizetype> chapterIndexForLink(const QString &link) const;

    /// The entries that are not linear follow all the others.
    qsizetype listedChapterCount() const override;

private:
    QString storedHtmlOfChapterIndex(qsizetype chapterIndex) const;
};

/// Null for anything but an EPUB chapter that has a file.
QString epubChapterPath(const ChapterPtr &chapter);

} // namespace ql
