#pragma once

#include "PageEngine/Labels/BookLabelController.h"
#include "PageEngine/Labels/BookLabelSelectedMenuView.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Support/Ui.h"

/// Selects a page's text by hand, for the tests of the reader's highlights and notes.
namespace ql::test {

/// The middle of a character of the current page, in the page's coordinates.
inline QPoint pointOfCharacter(BookPageVC &page, qsizetype character)
{
    BookLabelCTView *view = page.displayView();
    const QRectF rect = view->ctvLines().rectsForRange({character, 1}).value(0);
    return view->mapTo(&page, rect.center().toPoint());
}

/// Selects from one character to another with a long press and a drag, as a finger would, and
/// returns the menu that the selection shows; null if none comes.
inline BookLabelSelectedMenuView *selectByHand(BookPageVC &page, qsizetype from, qsizetype to)
{
    longPress(&page, pointOfCharacter(page, from));
    moveTo(&page, pointOfCharacter(page, to));
    release();
    BookLabelController *controller = page.bookLabelController();
    return waitUntil([&] { return controller->menuView() != nullptr; }) ? controller->menuView()
                                                                        : nullptr;
}

} // namespace ql::test
