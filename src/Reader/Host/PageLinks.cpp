/*
 * Sorts a tapped link by its scheme: web and mail links go to the desktop, links without a scheme
 * to a chapter, and others, such as file:, nowhere. A reader without chapter links follows none at
 * all.
 */
#include "Reader/Host/PageLinks.h"

#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Shell/Navigation/DesktopLinks.h"

#include <QUrl>

namespace ql {

bool isExternalLink(const QString &link)
{
    const QString scheme = QUrl(link).scheme();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

void followLink(const QString &link, QLBaseReaderController &reader)
{
    const ChapterLinks *links = reader.chapterLinks();
    if (!links)
        return;

    if (isExternalLink(link)) {
        openWithDesktop(QUrl(link));
    } else if (QUrl(link).scheme().isEmpty()) {
        if (const std::optional<qsizetype> chapterIndex = links->chapterIndexForLink(link))
            reader.rcJumpToChapterIndexCompletionBlock(*chapterIndex, {});
    }
}

} // namespace ql
