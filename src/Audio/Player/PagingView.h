#pragma once

#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Screen.h"

#include <QWidget>

#include <functional>

namespace ql {

class PanGesture;

/// Pages side by side, one screen wide each, that a horizontal drag or a flick moves between.
class PagingView : public QWidget
{
public:
    explicit PagingView(QWidget *parent = nullptr);

    /// The view takes the page and lays it out.
    void addPage(QWidget *page);
    int pageCount() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.at(index); }
    int currentPage() const;

    void scrollToPage(int index, Animated animated = Animated::Yes);
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_isScrollEnabled; }

    /// The horizontal offset, in pixels from the first page.
    double offset() const { return m_offset; }

    /// After every move, with the new offset.
    std::function<void(double offset)> onScroll;
    /// A page has come fully into view.
    std::function<void(int index)> onPageShown;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setOffset(double offset);
    void settle(double velocity);
    void layOutPages();

    QList<QWidget *> m_pages;
    PanGesture *m_pan;
    Animator m_animator;
    double m_offset = 0;
    double m_dragStart = 0;
    int m_shownPage = 0;
    bool m_isScrollEnabled = true;
};

} // namespace ql
