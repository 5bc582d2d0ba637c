#pragma once

#include "LocalBooks/Pictures/PictureReaderController.h"

#include <QCache>
#include <QImage>

namespace ql {

class ComicContentManager;

/// Reads a comic, one picture to a page. A local file is one chapter; an online comic has an
/// archive for each. Unpacking and decoding happen off the main thread: a page view fills itself
/// when its picture arrives, and the picture after it is decoded ahead.
class QLComicReaderController : public PictureReaderController
{
public:
    using PictureReaderController::PictureReaderController;

    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>) override;

    void rcJumpToPageIndexCompletionBlock(qsizetype page, Completion completion) override;
    /// Does nothing for the chapter that is being read.
    void rcJumpToChapterIndexCompletionBlock(qsizetype chapterIndex,
                                             Completion completion) override;
    void rcJumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex,
                                                              qsizetype chapterIndex,
                                                              Completion completion) override;

    qsizetype rcTotalPage() const override { return rcTotalPageOfChapterIndex(rcChapterIndex()); }
    qsizetype rcTotalPageOfChapterIndex(qsizetype chapterIndex) const override;

    /// It has no picture until it is reloaded.
    BookPageVC *rcBookPageVCForPageChapterIndexPageType(qsizetype page, qsizetype chapterIndex,
                                                        BookPageType) override;

    /// Shows the nearest page that exists; for a chapter that does not, the book's first page.
    void rcReloadPageChapterIndexPageTypeForPageVC(qsizetype page, qsizetype chapterIndex,
                                                   BookPageType, BookPageVC *pageVC) override;

    BookPageVC *pageViewControllerViewControllerAfterViewController(BookPageVC *page) override;
    BookPageVC *pageViewControllerViewControllerBeforeViewController(BookPageVC *page) override;
    void pageViewControllerWillTransitionToViewControllers(BookPageVC *page) override;

    /// Null until the chapter is unpacked and listed.
    std::shared_ptr<ComicContentManager> chapterContentManagerOfChapterIndex(qsizetype index) const;

private:
    using ManagerPtr = std::shared_ptr<ComicContentManager>;

    /// A chapter index and a page index.
    using Place = std::pair<qsizetype, qsizetype>;

    /// In a continuous turn the container is showing the page already.
    enum class Turn { Continuous, Jump };

    static Place placeOf(const BookPageVC &page);
    BookPageVC *pageAt(Place place);
    void jumpTo(Place place, const Completion &completion = {});
    void turnToChapterPageForPageVCIsContinuous(BookPageVC *page, Turn turn);
    void withManager(qsizetype chapterIndex, std::function<void(const ManagerPtr &)> use);
    void withPicture(const ManagerPtr &manager, Place place, std::function<void(QImage)> use);
    void fill(ScaledBookPageVC &view, const ManagerPtr &manager);

    /// Serves every chapter index of a local file.
    ManagerPtr m_ccm;

    /// The picture shown and its two neighbours.
    QCache<Place, QImage> m_pictures{3};
};

} // namespace ql
