#pragma once

#include "Platform/Ui/Screen.h"

#include <memory>
#include <optional>

namespace ql {

class Book;

enum class Tab { Bookshelf = 0, Store = 1, UserCentre = 2 };

/// The tab bar as the layers below it see it; QLAppDelegateHelper::currentTabbarVC() gives the one
/// on screen. It is the root of the root stack, so whatever a tab pushes covers all of it.
class RootTabBar : public Screen
{
public:
    virtual void switchToIndex(Tab tab) = 0;

    /// Has every tab's screen loaded and selects the bookshelf.
    virtual void sequenceChildVC() = 0;

    /// The bookshelf is selected and nothing is pushed or presented over it.
    virtual bool isAtBookShelf() const = 0;

    /// As above, and no overlay, such as the launch screen or a pop-up, is in the way either.
    virtual bool isBookShelfAtTop() const = 0;

    /// The reader is somewhere on the stack.
    virtual bool isInReaderVC() const = 0;

    /// The one way to open the reader. Without a chapter the book opens where it was left.
    virtual void
    showBookReaderWithBookPendingChapterIndex(const std::shared_ptr<Book> &book,
                                              std::optional<qsizetype> pendingChapterIndex) = 0;

    virtual void goToAudiobookZone() = 0;

    /// While the strip is hidden the tab's screen has its room too.
    virtual void hiddeTabView(bool hidden) = 0;

    // The audiobooks' play bar above the strip. Progress runs from 0 to 1.

    /// Whether the bar may be shown or refreshed now.
    virtual bool showTabbar() const = 0;
    virtual void showAudioBarWithTitlePercent(const QString &title, double progress) = 0;
    virtual void refreshProgressTitle(double progress, const QString &title) = 0;
    virtual void changePlayButtonState(bool isPaused) = 0;
    virtual void hiddePlayBar(bool hidden) = 0;
    virtual void closePlayBar(bool stopsPlayback) = 0;

    /// Takes the bar away and leaves the audio state alone.
    virtual void removePlayerBar() = 0;
};

} // namespace ql
