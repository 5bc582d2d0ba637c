#include "Account/Feedback/FeedbackDownVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Network/FailureToast.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

namespace {

constexpr QColor listBackground(239, 239, 244);

} // namespace

FeedbackDownVC::FeedbackDownVC() = default;

void FeedbackDownVC::viewDidLoad()
{
    setTitle(localized("反馈记录"));
    setBackgroundColor(listBackground);
    m_tableView = new ListView(view());
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tableView);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->heightForRow = [this](int row, int width) {
        return FeedbackCell::rowHeightWith(localized(textAt(m_rows[row])), width);
    };
    m_tableView->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        painter.fillRect(rect, listBackground);
        const Place &place = m_rows[row];
        FeedbackCell::fillItemAtIndexPath(painter, rect, *m_dataArr[place.section], place.side);
    };
    QLBaseViewController::viewDidLoad();
    doFeedBackDownWithHttpRequest();
}

const QString &FeedbackDownVC::textAt(const Place &place) const
{
    const FeedBackInfo &info = *m_dataArr[place.section];
    return place.side == FeedbackCell::Side::Reply ? info.nvReply : info.nvContent;
}

void FeedbackDownVC::doFeedBackDownWithHttpRequest()
{
    NetworkService::feedBackDownWithRequestCompletionBlcok(
        whileAlive(this, [this](const NetworkError &error, const ListResult<FeedBackInfo> &result) {
            if (showFailureOf(error, result))
                return;
            QList<FeedBackInfoPtr> newestFirst;
            for (const FeedBackInfoPtr &info : result.resultModel) {
                if (!info->nvReply.isEmpty())
                    info->isReply = true;
                newestFirst.prepend(info);
            }
            m_dataArr = newestFirst;
            reloadData();
        }));
}

void FeedbackDownVC::reloadData()
{
    m_rows.clear();
    for (qsizetype section = 0; section < m_dataArr.size(); ++section) {
        m_rows.append({section, FeedbackCell::Side::Message});
        if (m_dataArr[section]->isReply)
            m_rows.append({section, FeedbackCell::Side::Reply});
    }
    m_tableView->reloadData(int(m_rows.size()));
}

} // namespace ql
