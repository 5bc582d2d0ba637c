#pragma once

#include "Network/Records/AppleOrderModel.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class EmptyStateView;
class ListView;

/// The receipts of this device: those that wait for the server, which a tap sends again, and then
/// the credited ones, newest first.
class PurchaseListVC : public QLBaseViewController
{
protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    void reload();
    void paintRow(QPainter &painter, const QRect &rect, int row) const;

    QList<std::shared_ptr<AppleOrderModel>> m_orders;
    qsizetype m_waitingCount = 0;
    ListView *m_list = nullptr;
    EmptyStateView *m_empty = nullptr;
};

} // namespace ql
