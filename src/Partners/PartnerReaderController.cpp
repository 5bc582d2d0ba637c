/*
 * Prepares a partner book for reading and keeps the chapters beside the current one coming.
 * Loading the list waits for the book's information while the charge type is empty, and a
 * neighbour past the end of the list makes the list grow before its text is requested.
 */
#include "Partners/PartnerReaderController.h"

#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/OnlineBook.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

void PartnerReaderController::onlineLoadChapters()
{
    if (!book()->chargeType.isEmpty()) {
        QLOnlineReaderController::onlineLoadChapters();
        return;
    }
    getBookInfoWithCompletion(whileLoading([this](bool succeeded) {
        if (succeeded) {
            QLOnlineReaderController::onlineLoadChapters();
            return;
        }
        ViewUtils::showToast("获取书籍详情失败");
        failJump(JumpFailure::ChapterList);
    }));
}

void PartnerReaderController::onlineAskPayment()
{
    onlineDownloadContent();
}

void PartnerReaderController::loadBeforeAndAfterCentered(qsizetype chapterIndex)
{
    fetchNeighbour(chapterIndex - 1);
    fetchNeighbour(chapterIndex + 1);
}

void PartnerReaderController::fetchNeighbour(qsizetype chapterIndex)
{
    if (chapterIndex < 0 || isChapterOnItsWay(chapterIndex))
        return;
    if (chapterIndex < book()->chapters.size()) {
        if (!isDownloadedOfChapterIndex(*book(), chapterIndex))
            fetchChapter(chapterIndex);
        return;
    }
    // std::exchange sets the flag and returns its old value, so a second neighbour past the end
    // starts no second list request.
    if (std::exchange(m_isLoadingList, true))
        return;
    loadChapterListCompletion(
        book(), whileOpen([this, chapterIndex](const BookPtr &, const NetworkError &error, bool) {
            m_isLoadingList = false;
            // The list must now reach the index; otherwise the retry would request the list again
            // without end.
            if (!error && chapterIndex < book()->chapters.size())
                fetchNeighbour(chapterIndex);
        }));
}

} // namespace ql
