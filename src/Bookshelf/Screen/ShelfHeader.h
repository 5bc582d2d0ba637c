#pragma once

#include "Bookshelf/Header/HeaderPanel.h"
#include "Platform/Ui/Animator.h"

#include <functional>

namespace ql {

class QLBookShelfTopVC;
class Screen;

/// The header above the shelf's items: it carries out what its panels ask, and its height eases
/// to what the header wants, telling `heightChanged` at each step so that the shelf lays out.
class ShelfHeader
{
public:
    /// `bookAdded` runs once a panel's book went onto the shelf.
    ShelfHeader(Screen &shelf, std::function<void()> bookAdded,
                std::function<void()> heightChanged);

    QLBookShelfTopVC *topVC() const { return m_topVC; }
    /// Places the header at the top of the shelf; returns its height.
    int layOut(int width);
    /// Fetches the panels again, or only the sign-in state, as far as either is due.
    void checkAndUpdateTopVC();
    void updateTexts();

private:
    void easeTo(int height);

    Screen &m_shelf;
    QLBookShelfTopVC *m_topVC;
    std::function<void()> m_heightChanged;
    int m_height = 0;
    Animator m_animator;
};

/// Carries out what a panel of the shelf header asks, from the shelf `host`: reading or adding
/// its book, opening its page, signing in for the day or opening the day's tasks. False when the
/// book or the address is missing. `bookAdded` runs once a book went onto the shelf.
bool bookShelfTopVCWantToDoActionObject(HeaderAction action, const HeaderObject &object,
                                        Screen &host, const std::function<void()> &bookAdded);

/// The page of the day's tasks, which the sign-in leads to.
void gotoSigninWebVC();

} // namespace ql
