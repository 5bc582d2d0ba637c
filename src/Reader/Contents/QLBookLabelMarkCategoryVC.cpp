/*
 * Gathers a book's contents, bookmarks and notes as child screens under one segmented title.
 * makeTabs decides which of them the book gets, and viewDidLoad takes the titles from that same
 * list, so a segment's index is also the index into m_tabs. All tabs are created at once and
 * showTab only switches which is shown.
 */
#include "Reader/Contents/QLBookLabelMarkCategoryVC.h"

#include "Annotations/PlaceListVC.h"
#include "Platform/Ui/NavigationBar.h"
#include "Reader/Contents/BookCategoryVC.h"

namespace ql {

QLBookLabelMarkCategoryVC::QLBookLabelMarkCategoryVC(BookPtr sourceBook,
                                                     BookCategoryDelegate &delegate,
                                                     BookLabelListDelegate &lists)
    : m_sourceBook(std::move(sourceBook))
    , m_delegate(delegate)
    , m_lists(lists)
{}

QList<QLSegmentItem> QLBookLabelMarkCategoryVC::makeTabs()
{
    // The order of these tests is the order of the tabs. With the first kind unsupported, index 0
    // falls to the next one.
    QList<QLSegmentItem> tabs;
    if (m_sourceBook->isSupportCategory())
        tabs.append({.title = "目录", .vc = new BookCategoryVC(m_sourceBook, m_delegate)});
    if (m_sourceBook->isSupportBookMark())
        tabs.append({.title = "书签", .vc = PlaceListVC::bookMarkListVC(m_sourceBook, m_lists)});
    if (m_sourceBook->isSupportBookLabel())
        tabs.append({.title = "笔记", .vc = PlaceListVC::bookLabelListVC(m_sourceBook, m_lists)});
    return tabs;
}

void QLBookLabelMarkCategoryVC::viewDidLoad()
{
    m_tabs = makeTabs();
    QStringList titles;
    for (const QLSegmentItem &tab : std::as_const(m_tabs)) {
        titles.append(tab.title);
        addChildScreen(tab.vc);
    }

    auto *segments = new QLThemeSegmentView(titles, 0);
    segments->segmentViewDidMoveFromToIndex = [this](int, int to) { showTab(to); };
    navigationBar()->setTitleView(segments);
    // Shows the first tab and hides the rest, matching the 0 given to the segment view; with no
    // tabs it does nothing.
    showTab(0);
    QLBaseViewController::viewDidLoad();
}

void QLBookLabelMarkCategoryVC::viewDidLayoutSubviews()
{
    // Hidden tabs are sized too, so switching needs no new layout.
    for (const QLSegmentItem &tab : std::as_const(m_tabs))
        tab.vc->setGeometry(view()->rect());
}

void QLBookLabelMarkCategoryVC::showTab(int index)
{
    for (int tab = 0; tab < m_tabs.size(); ++tab)
        setChildScreenShown(m_tabs[tab].vc, tab == index);
}

} // namespace ql
