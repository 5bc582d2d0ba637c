/*
 * Opens a book that is one long text, and has it divided into chapters first when
 * needsChaptering() asks for that. Until chaptering() posts its notification, a placeholder and a
 * progress view are shown; the result then leads to the base class's setup or to an error page.
 * Once there are chapters, each paginator reads its own chapter through a text source, and places
 * are converted to and from shares of the whole book.
 */
#include "LocalBooks/Text/QLPureTextReaderController.h"

#include "LocalBooks/Qeb/QebBook.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

QLPureTextReaderController::QLPureTextReaderController(BookPtr book)
    : PagingReaderController(std::move(book))
{
    NotificationCenter::observe(kLocalTxtBookChapteringNotification, this,
                                [this](const Notification &ended) { chapteringEnded(ended); });
}

QLPureTextReaderController::~QLPureTextReaderController()
{
    // chapteringEnded() takes the progress view down, so a reader destroyed before that has to do
    // it here.
    if (m_isChaptering)
        ViewUtils::hideProgressView();
}

void QLPureTextReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(
    std::optional<qsizetype> pending)
{
    if (!needsChaptering(*book())) {
        PagingReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(pending);
        return;
    }
    // The pending chapter is dropped, since its index counts in a list that is about to be
    // replaced.
    showPlaceholder(0);
    startChaptering();
}

void QLPureTextReaderController::rcJumpToReadingPercentOfBookCompletionBlock(double percent,
                                                                             Completion completion)
{
    jumpAndShow(chapterShareOfPercentInBook(*book(), percent), std::move(completion));
}

ChapterShare QLPureTextReaderController::placeOfReadingPercent() const
{
    return chapterShareOfReadingPercent(*book());
}

std::shared_ptr<ChapterContentManager>
QLPureTextReaderController::makePaginator(qsizetype chapterIndex)
{
    const auto *qeb = dynamic_cast<const QebBook *>(book().get());
    const ChapterTextSource read =
        qeb ? qeb->chapterTextSource(chapterIndex) : chapterTextSource(*book(), chapterIndex);

    auto paginator = std::make_shared<ChapterContentManager>();
    // The closure holds only the text source, neither the controller nor the book.
    paginator->setContentSource([read] { return StyledText{.text = read()}; });
    return paginator;
}

void QLPureTextReaderController::completePage(BookPageVC &page)
{
    page.usingPaging = false;
    if (page.pageType == BookPageType::Content) {
        page.readingPercent = percentInBookFromChapterIndexWithCharacterIndex(
            *book(), page.chapterIndex, page.contentLocationInChapter);
    }
}

void QLPureTextReaderController::startChaptering()
{
    // The exchange sets the flag and tells whether it was set already, so a repeated call queues
    // no second division.
    if (std::exchange(m_isChaptering, true))
        return;
    ViewUtils::showProgressViewWithText("正在分章...");
    chaptering(book());
}

void QLPureTextReaderController::chapteringEnded(const Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    // The notification is posted for whichever book was divided, so other books' results are
    // passed over.
    if (!m_isChaptering
        || info[kLocalTxtBookChapteringNotificationBookKey].value<BookPtr>() != book())
        return;

    m_isChaptering = false;
    ViewUtils::hideProgressView();
    if (info[kLocalTxtBookChapteringNotificationResultKey].toBool()) {
        // chaptering() leaves saving to its caller; the new chapters and the places moved into
        // them are stored here.
        book()->save();
        PagingReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(std::nullopt);
    } else if (BookPageVC *page = currentBookPageVC()) {
        rcReloadPageChapterIndexPageTypeForPageVC(0, 0, BookPageType::Error, page);
    }
}

} // namespace ql
