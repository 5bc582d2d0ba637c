#include "Reader/Host/PageLinks.h"

#include "LocalBooks/Epub/LNEpubBook.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <QDesktopServices>
#include <QUrl>

namespace ql {

bool isExternalLink(const QString &link)
{
    const QString scheme = QUrl(link).scheme();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

void followLink(const QString &link, QLBaseReaderController &reader)
{
    const auto *book = dynamic_cast<const LNEpubBook *>(reader.book().get());
    if (!book)
        return;

    if (isExternalLink(link)) {
        QDesktopServices::openUrl(QUrl(link));
    } else if (QUrl(link).scheme().isEmpty()) {
        if (const std::optional<qsizetype> chapterIndex = book->chapterIndexForLink(link))
            reader.rcJumpToChapterIndexCompletionBlock(*chapterIndex, {});
    }
}

} // namespace ql
