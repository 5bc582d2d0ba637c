#pragma once

#include <QPointF>

class QKeyEvent;

namespace ql {

class BookReaderVC;
class TapGesture;

/// What a tap on the page and a key mean in the reader: the menu, a turn of the page, or the end of
/// whatever lies over the pages, the top one first.
class ReaderInput
{
public:
    /// Taps on the screen's view count from the first call of acceptTaps(true).
    explicit ReaderInput(BookReaderVC &screen);

    /// Taps count only from a moment after the screen has appeared, so that the second click of a
    /// double click on a cover turns no page.
    void acceptTaps(bool accepts) { m_acceptsTaps = accepts; }
    /// A web page needs the click for its links as well.
    void setSharesPress(bool sharesPress);

    /// The middle of the page calls the menu, its sides turn it.
    void handleGestureForMenuOrTurnPage(QPointF point);
    /// False for a key that the reader has no use for.
    bool handleKey(const QKeyEvent &event);
    /// The back key: ends a selection, a hit's preview, read-aloud or the menu, else leaves.
    void goBack();

private:
    BookReaderVC &m_screen;
    TapGesture *m_menuAndTurnPageTap;
    bool m_acceptsTaps = false;
};

} // namespace ql
