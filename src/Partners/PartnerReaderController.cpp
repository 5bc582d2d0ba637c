#include "Partners/PartnerReaderController.h"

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

} // namespace ql
