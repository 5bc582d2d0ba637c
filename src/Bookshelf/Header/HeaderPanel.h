#pragma once

#include "Foundation/Books/Book.h"
#include "Shell/QLBaseViewController.h"

#include <functional>
#include <variant>

namespace ql {

/// What a header panel reports.
enum class HeaderAction {
    ReadBook = 0,
    AddBook = 1,
    OpenPage = 2,
    SignIn = 3,
    OpenTasks = 4,
    /// Signed in for today: the header closes until tomorrow.
    CloseForToday = 5,
};

/// What an action is about: the book to read or add, or the address of the page to open.
using HeaderObject = std::variant<std::monostate, BookPtr, QString>;

/// Why a panel has no content.
enum class PanelLoad { Ready = 0, NotToShow = 1, Failed = 2 };

/// The panel under the shelf header's strip: a recommendation or the daily sign-in card. Its
/// view has the height that it needs at the header's width.
class HeaderPanel : public QLBaseViewController
{
public:
    using Loaded = std::function<void(PanelLoad load)>;

    virtual void getContentDataWithCompletionBlock(Loaded completion) = 0;
    virtual void updateSTContent() = 0;
    virtual int panelHeight(int width) const = 0;

    std::function<void(HeaderAction action, const HeaderObject &object)> clickBlock;

protected:
    void report(HeaderAction action, const HeaderObject &object = {}) const
    {
        if (clickBlock)
            clickBlock(action, object);
    }
};

} // namespace ql
