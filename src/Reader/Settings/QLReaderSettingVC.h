#pragma once

#include "Foundation/Books/Book.h"
#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class QLReaderSettingTableCell;

/// Numbered as section × 10 + row.
enum class ReaderSettingItem {
    TurnPageAnimation = 0,
    HorizonScreenRead = 1,
    ReadOnceLaunch = 2,
    KeepScreenAwake = 3,
    Reset = 10,
};

/// The reader's further settings. It stores each change itself, and then reports those that the
/// reader must act on: the page-turn mode, reading at launch and the reset.
class QLReaderSettingVC : public QLBaseViewController
{
public:
    using Delegate = std::function<void(ReaderSettingItem)>;

    QLReaderSettingVC(BookPtr sourceBook, Delegate delegate);

    bool shouldAutorotate() const override { return true; }

protected:
    void viewDidLoad() override;

private:
    QLReaderSettingTableCell *makeCell(ReaderSettingItem item, const QString &title);
    void showTurnPageAnimation();
    void handleSettingChangeActionAtIndexPath(ReaderSettingItem item);
    void chooseTurnPageAnimation();
    void confirmReset();

    BookPtr m_sourceBook;
    Delegate m_delegate;
    QLReaderSettingTableCell *m_turnPageCell = nullptr;
};

} // namespace ql
