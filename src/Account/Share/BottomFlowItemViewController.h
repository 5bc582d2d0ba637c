#pragma once

#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

/// One choice of the sheet.
struct QLBottomItem
{
    /// For the share sheet, the share target.
    int itemId = 0;
    QString itemIcon;
    /// In simplified Chinese; converted when shown.
    QString itemTitle;
};

/// A panel at the bottom of the window with a button for each item and a cancel button. It closes
/// once an item is picked, and tells its delegate which.
class BottomFlowItemViewController : public QLBaseViewController
{
public:
    using BottomFlowItemViewControllerDelegate =
        std::function<void(BottomFlowItemViewController &sheet, const QLBottomItem &item)>;

    /// Items laid out in a row are this wide.
    static constexpr int itemWidth = 82;

    BottomFlowItemViewController(QList<QLBottomItem> items,
                                 BottomFlowItemViewControllerDelegate delegate);

    /// Shows a sheet unless another prompt is showing, which the caller is not told.
    static void showBottomFlowItemsVCDelegate(const QList<QLBottomItem> &items,
                                              BottomFlowItemViewControllerDelegate delegate);

    void closeMenu();

    /// The rows that n items take in the usable width, and the spacing that spreads one row.
    struct Arrangement
    {
        int rows = 1;
        double height = 0;
        /// Null when the items keep their own spacing.
        std::optional<double> spacing;
    };
    static Arrangement arrangementForItems(qsizetype count, double screenWidth);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    bool goBack() override;

private:
    void layOutItems();

    QList<QLBottomItem> m_showingItems;
    BottomFlowItemViewControllerDelegate m_delegate;
    QWidget *m_menuView = nullptr;
    QWidget *m_menuPanel = nullptr;
    QList<QWidget *> m_cells;
    QWidget *m_cancelBtn = nullptr;
};

} // namespace ql
