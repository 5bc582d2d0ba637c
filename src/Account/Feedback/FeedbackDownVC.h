#pragma once

#include "Account/Feedback/FeedbackCell.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class ListView;

/// The reader's earlier feedback, newest first, each message with the desk's reply under it.
class FeedbackDownVC : public QLBaseViewController
{
public:
    FeedbackDownVC();

    const QList<FeedBackInfoPtr> &records() const { return m_dataArr; }

protected:
    void viewDidLoad() override;

private:
    /// A row of the list: which record, and which of its two sides.
    struct Place
    {
        qsizetype section;
        FeedbackCell::Side side;
    };

    void doFeedBackDownWithHttpRequest();
    void reloadData();
    const QString &textAt(const Place &place) const;

    ListView *m_tableView = nullptr;
    QList<FeedBackInfoPtr> m_dataArr;
    QList<Place> m_rows;
};

} // namespace ql
