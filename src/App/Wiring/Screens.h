#pragma once

#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"
#include "Shell/Navigation/AppDelegate.h"

#include <memory>
#include <optional>

namespace ql {
class Audiobooks;
class Screen;
} // namespace ql

/// Which screen stands behind each place that the delegate and the tab bar lead to.
namespace ql::Wiring {

std::unique_ptr<Screen> makeLoginScreen();
std::unique_ptr<Screen> makeSexChooser();

std::unique_ptr<Screen> makeBookshelf();
std::unique_ptr<Screen> makeStoreHome();
std::unique_ptr<Screen> makeUserCentre();

// Each of these is null for a feature that this build does not have.

std::unique_ptr<Screen> makeScreen(Destination destination);
std::unique_ptr<Screen> makeStorePage(const QString &address);
/// The id is plain text from outside.
std::unique_ptr<Screen> makeBookDetailPage(const QString &bookId);
Audiobooks *audiobooks();

void refreshIfStorePage(Screen &screen);

// The screen is one that makeBookshelf() gave.

void showAd(Screen &bookshelf, const AdvPtr &ad);
void reopenLastBookIfWanted(Screen &bookshelf);
/// The pop-up ad waits while something covers the shelf, such as the launch screen.
void showPopupAdIfDue(Screen &bookshelf);
void checkAndOpenBook(Screen &bookshelf, const BookPtr &book);

bool holdsReader(const NavigationController &stack);

/// Returns to the stack's reader, or pushes one, and opens the book in it.
void showReader(NavigationController &stack, const BookPtr &book,
                std::optional<qsizetype> chapterIndex);

} // namespace ql::Wiring
