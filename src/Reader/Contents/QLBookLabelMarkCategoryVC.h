#pragma once

#include "Foundation/Books/Book.h"
#include "Shell/QLBaseViewController.h"
#include "Shell/Theme/QLThemeSegmentView.h"

namespace ql {

class BookCategoryDelegate;
class BookLabelListDelegate;

/// The lists of a book's places, one to a tab. A book has only the tabs that suit its kind.
class QLBookLabelMarkCategoryVC : public QLBaseViewController
{
public:
    /// The delegates outlive this screen.
    QLBookLabelMarkCategoryVC(BookPtr sourceBook, BookCategoryDelegate &delegate,
                              BookLabelListDelegate &lists);

    bool shouldAutorotate() const override { return true; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QList<QLSegmentItem> makeTabs();
    void showTab(int index);

    BookPtr m_sourceBook;
    BookCategoryDelegate &m_delegate;
    BookLabelListDelegate &m_lists;
    QList<QLSegmentItem> m_tabs;
};

} // namespace ql
