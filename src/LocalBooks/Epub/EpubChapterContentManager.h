#pragma once

#include "PageEngine/Pagination/ChapterContentManager.h"
#include "PageEngine/Text/PageLayout.h"

namespace ql {

/// The paginator of an EPUB chapter. The HTML is converted on the layout thread at the start of the
/// next cut, for the script and font size chosen at the time of loading. Only the sizes of the
/// pictures are read then; the page view decodes those that it shows.
class EpubChapterContentManager : public ChapterContentManager
{
public:
    /// `imageRootPath` is the folder of the chapter's file. Without it the chapter is empty.
    void loadContentWithHtmlStringImageRootPath(const QString &html, const QString &imageRootPath);

    /// Leaves reading the file to the layout thread too. `whenRead` is given the length of the HTML
    /// on the main thread, before any page is reported.
    void loadContentOfFile(const QString &path, std::function<void(qsizetype)> whenRead);

    /// The frames lie in the page's text column. Empty for a page that does not exist.
    QList<PlacedPicture> imageForPageIndex(qsizetype page) const;

    /// The ranges count from the page's first character. A link that runs over two pages is on
    /// both.
    QList<TextLink> hyperlinkDictForPageAtIndex(qsizetype page) const;

private:
    void load(std::function<QString()> readHtml, const QString &folder);
    PageLayout layoutOfPage(qsizetype page) const;
};

} // namespace ql
