#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Platform/Ui/Screen.h"

namespace ql::test {

/// Shows a book in the window through its registered controller, without the reader's menus.
class BareReader : public Screen
{
public:
    /// Replaces the reader shown before. It waits for nothing.
    static BareReader &open(const BookPtr &book);

    BookPageVC &page() const { return *controller->currentBookPageVC(); }

    /// The chapter and page on show once that has its content: "1:0", or "1:error".
    QString place() const;

    /// Tries to turn, and gives the place then.
    QString turn(TurnDirection direction);

    const std::unique_ptr<QLBaseReaderController> controller;

private:
    explicit BareReader(const BookPtr &book);

    void viewDidLayoutSubviews() override;
    bool isPageFilled() const;

    PXPageViewControllerProtocol *m_container;
};

} // namespace ql::test
