#pragma once

#include "PageEngine/Controllers/PagingReaderController.h"

#include <QTimer>

namespace ql {

class NavigationController;
class Screen;
struct ChapterAccess;
struct NetworkError;

/// Reads a book that is served chapter by chapter. A jump takes four steps, each of which calls
/// the next or fails the jump: list, pay, download, cut. The partners' readers override them.
class QLOnlineReaderController : public PagingReaderController, public ChapterSubscription
{
public:
    enum class JumpFailure {
        NoSuchChapter = 0,
        /// Also the book's information.
        ChapterList = 1,
        NoNewChapter = 2,
        /// Not paid for, not ordered or not downloaded.
        NotObtained = 3,
    };

    explicit QLOnlineReaderController(BookPtr book);
    ~QLOnlineReaderController() override;

    /// Leaves the reader when that first page cannot be had.
    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype> pending) override;
    ReaderMenuType rcReaderMenuType() const override;

    ChapterSubscription *chapterSubscription() override { return this; }
    void chapterSubscribe() override;

    /// The book's position goes to the online shelf, for the reader's other devices.
    void readerClosed() override { setIsInvalid(true); }

    /// The reader has closed: answers that are still to come do nothing.
    bool isInvalid() const { return m_isInvalid; }
    void setIsInvalid(bool isInvalid);

protected:
    /// Loads pages of the list until it holds the chapter of loadingPageInfo().
    virtual void onlineLoadChapters();
    /// Gets the key of a charged chapter, from the server or by way of the payment screen.
    virtual void onlineAskPayment();
    /// Fetches the chapter's file, and ends with generatePages().
    virtual void onlineDownloadContent();
    /// Fetches the neighbours of a chapter that has just been shown, without asking the user.
    virtual void loadBeforeAndAfterCentered(qsizetype chapterIndex);

    /// Ends the jump on a page that tells the reason. An error is also shown as a tip.
    void failJump(JumpFailure reason);
    void failJump(JumpFailure reason, const NetworkError &error);
    /// Shows an indicator until the jump ends, unless that happens in a moment.
    void showProgress();
    void hideProgress();

    /// Wraps a deferred step so that it runs only for the present jump of a reader that is open.
    template<typename Step>
    auto whileLoading(Step step)
    {
        return whileJumping([this, step](auto &&...arguments) {
            if (!m_isInvalid)
                step(std::forward<decltype(arguments)>(arguments)...);
        });
    }

    /// Wraps a deferred step so that it runs only while the reader is open, whatever the jump.
    template<typename Step>
    auto whileOpen(Step step)
    {
        return [self = QPointer(this), step](auto &&...arguments) {
            if (self && !self->m_isInvalid)
                step(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// The stack that holds the reader; null when it has none.
    NavigationController *readerNavigation() const;
    /// Pushes onto it; without one the screen goes, and the answer is false.
    bool push(std::unique_ptr<Screen> screen);

private:
    std::shared_ptr<ChapterContentManager> makePaginator(qsizetype chapterIndex) override;
    void completePage(BookPageVC &page) override;
    void beginJump() override;
    void jumpEnded() override;
    bool showsBigTitle() const override { return true; }
    bool hasChapterAfter(qsizetype chapterIndex) const override;

    ChapterPtr loadingChapter() const;
    /// The chapter lies past those that a book without reading rights may show.
    bool isBeyondPermittedChapters(qsizetype chapterIndex) const;
    /// Shows where such a book ends, over the last page that it may show.
    void showLastPage();
    void offerLoadingChapter(const ChapterAccess &access);
    void preload(qsizetype chapterIndex);

    bool m_isInvalid = false;
    bool m_showsProgress = false;
    QTimer m_progressDelay;
    QMetaObject::Connection m_purchaseObserver;
};

} // namespace ql
