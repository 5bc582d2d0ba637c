/*
 * Adapts the paging reader to EPUB books by paginating chapter files, resolving links through the
 * book and labelling pages without text. A progress view may go up while a long chapter is
 * paginated; a flag remembers that this controller showed it, and jumpEnded or the destructor
 * takes it down.
 */
#include "LocalBooks/Epub/QLEpubReaderController.h"

#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Epub/EpubChapterContentManager.h"
#include "LocalBooks/Epub/LNEpubBook.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

// Covers a controller that goes away before its jump has ended, which would otherwise leave the
// progress view up.
QLEpubReaderController::~QLEpubReaderController()
{
    hideProgress();
}

QString QLEpubReaderController::rcPageContent() const
{
    // A missing chapter gives no text at all, which keeps it apart from a page that exists but
    // holds only pictures and gets the label below.
    if (!chapterOfChapterIndex(rcChapterIndex()))
        return {};
    const QString text = PagingReaderController::rcPageContent().trimmed();
    return text.isEmpty() ? localized("图像") : text;
}

std::optional<qsizetype> QLEpubReaderController::chapterIndexForLink(const QString &link) const
{
    // Gives null when the book is of another type, and then no link leads anywhere.
    const auto *epub = dynamic_cast<const LNEpubBook *>(book().get());
    return epub ? epub->chapterIndexForLink(link) : std::nullopt;
}

std::shared_ptr<ChapterContentManager> QLEpubReaderController::makePaginator(qsizetype chapterIndex)
{
    const QString path = epubChapterPath(chapterOfChapterIndex(chapterIndex));
    if (path.isEmpty())
        return nullptr;
    auto paginator = std::make_shared<EpubChapterContentManager>();
    paginator->loadContentOfFile(
        path, whileJumping([this](qsizetype length) { showProgressIfLong(length); }));
    return paginator;
}

void QLEpubReaderController::completePage(BookPageVC &page)
{
    page.usingPaging = true;
}

void QLEpubReaderController::jumpEnded()
{
    hideProgress();
}

void QLEpubReaderController::showProgressIfLong(qsizetype htmlLength)
{
    // A length of 49,999 shows nothing; 50,000 does.
    constexpr qsizetype longChapter = 50'000;
    if (htmlLength < longChapter)
        return;
    m_showsProgress = true;
    ViewUtils::showProgressViewWithText(localized("正在分页..."));
}

void QLEpubReaderController::hideProgress()
{
    // The exchange clears the flag while testing it, so a second call does nothing, and a progress
    // view that this controller did not show is left alone.
    if (std::exchange(m_showsProgress, false))
        ViewUtils::hideProgressView();
}

} // namespace ql
