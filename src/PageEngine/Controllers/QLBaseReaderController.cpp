/*
 * Ties one open book to the page-turn container and reports where the reader stands. Setting a
 * container registers the controller as its data source, delegate and event filter, then hands it
 * the theme; from then on a resize renews the paper when needed and reaches subclasses through
 * screenSizeChanged(). The position queries keep no state of their own: they ask the container for
 * its current page view at call time and fall back to zero, empty or placeholder values when there
 * is none.
 */
#include "PageEngine/Controllers/QLBaseReaderController.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controllers/ReaderControllerRegistry.h"
#include "PageEngine/Pages/PageBackground.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Platform/Ui/AppWindow.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QEvent>
#include <QGuiApplication>

namespace ql {

std::unique_ptr<QLBaseReaderController>
QLBaseReaderController::readerControllerForBook(const BookPtr &book)
{
    return ReaderControllerRegistry::create(book);
}

QLBaseReaderController::QLBaseReaderController(BookPtr book)
    : m_book(std::move(book))
{
    NotificationCenter::observe(kReaderFontFailedNotification, this, [](const Notification &news) {
        ViewUtils::showToast(localized(news.object.toString()));
    });
}

QLBaseReaderController::~QLBaseReaderController()
{
    // Detaches first, so that a container that outlives the controller keeps no pointer to it.
    setPageViewController(nullptr);
}

void QLBaseReaderController::setPageViewController(PXPageViewControllerProtocol *container)
{
    // Another controller may already have taken the container over. If B was set while A still
    // existed, A finds B as the data source here and leaves B's links alone.
    if (m_pageViewController && m_pageViewController->dataSource() == this) {
        m_pageViewController->setDataSource(nullptr);
        m_pageViewController->setDelegate(nullptr);
    }
    if (m_pageViewController)
        m_pageViewController->removeEventFilter(this);

    // Must precede the theme call below, which reads this member. It is a QPointer, so a container
    // destroyed earlier reads as null.
    m_pageViewController = container;
    if (!container)
        return;
    container->setDataSource(this);
    container->setDelegate(this);
    container->installEventFilter(this);
    rcReloadPageWithTextColor();
}

bool QLBaseReaderController::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // Compares logical sizes: an image of 800 by 1200 pixels with ratio 2 counts as 400 by
        // 600. An unchanged screen size keeps the paper.
        if (m_backgroundImage.deviceIndependentSize().toSize() != AppWindow::screenSize())
            rcReloadPageWithTextColor();
        screenSizeChanged();
    }
    // False lets the container handle the event itself.
    return false;
}

void QLBaseReaderController::setupBackgroundImage()
{
    const qreal ratio = m_pageViewController ? m_pageViewController->devicePixelRatio()
                                             : qGuiApp->devicePixelRatio();
    m_backgroundImage = pageBackground(BookReaderSetting::sharedBookReaderSetting().theme(),
                                       AppWindow::screenSize(), ratio);
}

void QLBaseReaderController::rcReloadPageWithTextColor()
{
    if (!m_book->isTextBook())
        return;
    setupBackgroundImage();
    if (!m_pageViewController)
        return;

    const BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    const QColor textColor = setting.theme().fontColor;
    m_pageViewController->setDoubleSided(!setting.isDayTimeMode);
    m_pageViewController->updateThemeThemeImage(textColor, m_backgroundImage);
    // The pages keep their text: their chapter may be in the middle of a new cut.
    for (BookPageVC *page : m_pageViewController->viewControllers()) {
        page->backgroundImage = m_backgroundImage;
        // Changes the colour but not the style, which PagingReaderController compares to decide
        // whether a page must be cut again.
        page->contentStr.color = textColor;
        page->reloadPage();
    }
}

void QLBaseReaderController::introduce(BookPageVC &page)
{
    page.book = m_book;
    page.bookName = m_book->bookName;
    page.isForSlide = m_pageViewController && !m_pageViewController->isFullScreenPage();
    // The page is the container's child and can outlive this controller, hence the guard around
    // the callback.
    page.delegate = whileAlive(this, [this] { rcRefreshChapterContent(); });
}

BookPageVC *QLBaseReaderController::currentBookPageVC() const
{
    return m_pageViewController ? m_pageViewController->currentViewController() : nullptr;
}

ChapterPtr QLBaseReaderController::chapterOfChapterIndex(qsizetype chapterIndex) const
{
    // An index outside the list, negative ones included, gives null, so callers test the result.
    return m_book->chapters.value(chapterIndex);
}

void QLBaseReaderController::setPagesOfChapterIndex(qsizetype chapterIndex,
                                                    std::shared_ptr<ChapterContentManager> pages)
{
    if (chapterIndex >= 0 && chapterIndex < m_book->chapters.size())
        m_book->editChapter(chapterIndex).chapterContentManager = std::move(pages);
}

qsizetype QLBaseReaderController::rcPageIndex() const
{
    const BookPageVC *page = currentBookPageVC();
    // Zero means either the first page or no page at all.
    return page ? page->page : 0;
}

qsizetype QLBaseReaderController::rcTotalPage() const
{
    // Content implies a current page, since rcCurPageVCType() gives Placeholder without one; the
    // pointer needs no check.
    return rcCurPageVCType() == BookPageType::Content ? currentBookPageVC()->totalPage : 0;
}

qsizetype QLBaseReaderController::rcTotalPageOfChapterIndex(qsizetype chapterIndex) const
{
    const ChapterPtr chapter = chapterOfChapterIndex(chapterIndex);
    // While the chapter is still being cut, this counts the pages so far and can grow.
    return chapter && chapter->chapterContentManager ? chapter->chapterContentManager->totalPage()
                                                     : 0;
}

QString QLBaseReaderController::rcPageContent() const
{
    const BookPageVC *page = currentBookPageVC();
    return page ? page->contentStr.string() : QString();
}

std::optional<qsizetype> QLBaseReaderController::rcSubIndex() const
{
    if (rcCurPageVCType() != BookPageType::Content)
        return std::nullopt;
    return currentBookPageVC()->contentLocationInChapter;
}

qsizetype QLBaseReaderController::rcChapterIndex() const
{
    const BookPageVC *page = currentBookPageVC();
    return page ? page->chapterIndex : 0;
}

qsizetype QLBaseReaderController::rcTotalChapter() const
{
    return m_book->chapters.size();
}

QString QLBaseReaderController::rcChapterName() const
{
    const BookPageVC *page = currentBookPageVC();
    return page ? page->chapterName : QString();
}

QList<BookMarkPtr> QLBaseReaderController::rcBookMarksInThisPage() const
{
    // Works on a copy, so the removal below leaves the book's own bookmarks untouched.
    QList<BookMarkPtr> marks = m_book->bookMarks;
    marks.removeIf([chapter = rcChapterIndex(),
                    range = rcRangeOfThisPageInChapter()](const BookMarkPtr &mark) {
        return mark->chapterIndex != chapter || !range.contains(mark->subIndex);
    });
    return marks;
}

BookPageType QLBaseReaderController::rcCurPageVCType() const
{
    const BookPageVC *page = currentBookPageVC();
    return page ? page->pageType : BookPageType::Placeholder;
}

TextRange QLBaseReaderController::rcRangeOfThisPageInChapter() const
{
    const BookPageVC *page = currentBookPageVC();
    return page ? page->rangeInChapter() : TextRange();
}

ReaderNavType QLBaseReaderController::rcReaderNavType() const
{
    return m_book->isLocalFile ? ReaderNavType(NavShare) : NavShare | NavMore;
}

bool QLBaseReaderController::rcCanReaderRespondToTurnPage() const
{
    // Error pages still turn; a placeholder, or having no page, blocks it.
    return rcCurPageVCType() != BookPageType::Placeholder;
}

} // namespace ql
