/*
 * Replaces the application delegate and the tab bar with recorders whose state a test reads
 * directly. Each puts itself in place when constructed. The delegate appends requests to lists, in
 * order and with repeats, while the tab bar holds only the latest values. The two meet in one
 * call, where the tab bar passes the audiobook zone on to the current delegate.
 */
#pragma once

#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql::test {

/// Stands in for the application delegate while it lives, and keeps what it was asked for.
struct FakeAppDelegate : AppDelegate
{
    FakeAppDelegate() { makeCurrent(); }

    void changeRootViewController(RootKind kind) override { roots.append(kind); }
    void open(Destination destination) override { destinations.append(destination); }
    void openStorePage(const QString &address) override { storePages.append(address); }
    void openBookDetail(const QString &bookId) override { bookDetails.append(bookId); }

    QList<RootKind> roots;
    QList<Destination> destinations;
    QStringList storePages;
    QStringList bookDetails;
};

/// The same for the tab bar.
struct FakeTabBar : RootTabBar
{
    FakeTabBar() { QLAppDelegateHelper::sharedInstance().setCurrentTabbarVC(this); }

    void switchToIndex(Tab tab) override { selectedTab = tab; }
    void sequenceChildVC() override { selectedTab = Tab::Bookshelf; }
    bool isAtBookShelf() const override { return selectedTab == Tab::Bookshelf; }
    bool isBookShelfAtTop() const override { return isAtBookShelf(); }
    bool isInReaderVC() const override { return isInReader; }
    void showBookReaderWithBookPendingChapterIndex(const std::shared_ptr<Book> &book,
                                                   std::optional<qsizetype> chapter) override
    {
        // Shares ownership of the book until another is opened or the fake goes. isInReader stays
        // as it was, so a test that needs it sets it itself.
        openedBook = book;
        openedChapter = chapter;
    }
    // Ends up in FakeAppDelegate::destinations when that fake is the current delegate.
    void goToAudiobookZone() override { QLGetAppDelegate().open(Destination::AudiobookZone); }
    void hiddeTabView(bool hidden) override { isStripHidden = hidden; }
    // True even after hiddeTabView(true), which shows only in isStripHidden.
    bool showTabbar() const override { return true; }
    void showAudioBarWithTitlePercent(const QString &, double) override {}
    void refreshProgressTitle(double, const QString &) override {}
    void changePlayButtonState(bool) override {}
    void hiddePlayBar(bool hidden) override { isPlayBarHidden = hidden; }
    void closePlayBar(bool) override {}
    void removePlayerBar() override {}

    Tab selectedTab = Tab::Bookshelf;
    std::shared_ptr<Book> openedBook;
    // Empty until a book is opened, and also when one is opened without a chapter.
    std::optional<qsizetype> openedChapter;
    bool isInReader = false;
    bool isStripHidden = false;
    bool isPlayBarHidden = false;
};

} // namespace ql::test
