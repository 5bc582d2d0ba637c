#pragma once

#include "PageEngine/Controllers/PagingReaderController.h"
#include "Platform/Ui/Screen.h"

namespace ql::test {

/// Numbered paragraphs of Chinese prose with quotes, digits and Western words; no two are alike.
QString sampleProse(int paragraphs);

/// Reads chapters that it holds in memory.
class SampleController : public PagingReaderController
{
public:
    explicit SampleController(const QList<StyledText> &texts);

    using PagingReaderController::generatePages;

    QList<StyledText> chapterTexts;
    /// Jumps then wait for generatePages(), as they do for a download.
    bool holdsJumps = false;
    bool hasBigTitles = false;

private:
    std::shared_ptr<ChapterContentManager> makePaginator(qsizetype chapterIndex) override;
    void completePage(BookPageVC &page) override { page.usingPaging = true; }
    bool showsBigTitle() const override { return hasBigTitles; }
    void beginJump() override;
};

/// The least of a reading screen, shown in the window: a container, its keys, and a count of taps.
class SampleReader : public Screen
{
public:
    /// Opened at the start of the book, and waiting for nothing.
    static SampleReader &open(TurnPageAnimation mode, const QList<StyledText> &chapters);

    BookPageVC &page() const { return *container->currentViewController(); }

    /// The chapter and page on show once every jump and animation has ended, as "1:0".
    QString place() const;

    SampleController controller;
    PXPageViewControllerProtocol *container;
    int taps = 0;

private:
    SampleReader(TurnPageAnimation mode, const QList<StyledText> &chapters);

    void viewDidLayoutSubviews() override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ql::test
