#pragma once

#include "Shell/QLBaseViewController.h"

#include <array>

namespace ql {

class Button;
class PagingView;
class QLAudioTableViewController;

/// The audiobook zone: five category tabs, a page of albums under each, swiped or chosen by the
/// row of tab buttons above them.
class QLAudioMainViewController : public QLBaseViewController
{
public:
    static constexpr int tabCount = 5;
    static constexpr int tabRowHeight = 40;

    QLAudioMainViewController();

    /// The tag names of each tab, in tab order.
    static const std::array<QStringList, tabCount> &categoryArray();
    static const std::array<QString, tabCount> &tabTitles();

    void changePage(int tab);
    QLAudioTableViewController *tabPage(int tab) const
    {
        return m_subViewControllerArray.at(size_t(tab));
    }
    int selectedTab() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void scrolled(double offset);
    void loadVisiblePages();

    std::array<QLAudioTableViewController *, tabCount> m_subViewControllerArray{};
    std::array<Button *, tabCount> m_buttonArray{};
    QWidget *m_scrollview = nullptr;
    QWidget *m_cursorView = nullptr;
    QWidget *m_line = nullptr;
    PagingView *m_collection = nullptr;
};

} // namespace ql
