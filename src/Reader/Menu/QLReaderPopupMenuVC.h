#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Ui/Animator.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"
#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

/// The "more" entries of an online book, which slide out from under the menu's bar.
class QLReaderPopupMenuVC : public QLBaseViewController
{
public:
    using Delegate = std::function<void(ReaderPopupItem)>;

    QLReaderPopupMenuVC(BookPtr sourceBook, Delegate popupMenuVCDidSelectBtnItemType);

    /// The container owns the pop-up from the first call on.
    void showPopupMenuViewInContainerCompletionBlock(Animated animated, Screen &container,
                                                     Animator::Done completion = {});
    void hidePopupMenuViewCompletionBlock(Animated animated, Animator::Done completion = {});
    bool isPopupMenuViewShowing() const { return m_reveal == 1; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void addEntry(const QString &title, ReaderPopupItem item);
    void slideTo(double reveal, Animated animated, Animator::Done done);

    BookPtr m_sourceBook;
    Delegate m_delegate;
    QWidget *m_popupMenuView = nullptr;
    double m_reveal = 0;
    Animator m_animator;
};

} // namespace ql
