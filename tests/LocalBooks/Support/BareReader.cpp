/*
 * Shows a book in a plain screen for tests and reports its place as short text. Opening shows the
 * screen, then gives the page container to the controller and starts the reader. A turn goes
 * through the container, and the place is read once the page has settled.
 */
#include "LocalBooks/Support/BareReader.h"

#include "PageEngine/Pages/ScaledBookPageVC.h"
#include "Platform/Documents/PdfView.h"
#include "Support/Ui.h"

namespace ql::test {

// The container's animation type comes from the controller, so the class must declare controller
// ahead of m_container: members are initialised in that order.
BareReader::BareReader(const BookPtr &book)
    : controller(QLBaseReaderController::readerControllerForBook(book))
    , m_container(PXPageViewControllerProtocol::pageViewControllerWithAnimationType(
          controller->rcTurnPageAnimation(), view()))
{
    setNavigationBarHidden(true);
}

BareReader &BareReader::open(const BookPtr &book)
{
    auto *reader = new BareReader(book);
    showScreen(reader);
    reader->controller->setPageViewController(reader->m_container);
    reader->controller->rcSetupWhenEnterReaderWithPendingChapterIndex({});
    return *reader;
}

QString BareReader::place() const
{
    if (!waitUntil([this] { return !m_container->isTurning() && isPageFilled(); }))
        return "still loading";
    const bool failed = page().pageType == BookPageType::Error;
    return QString("%1:%2")
        .arg(page().chapterIndex)
        .arg(failed ? "error" : QString::number(page().page));
}

QString BareReader::turn(TurnDirection direction)
{
    m_container->turnPage(direction);
    return place();
}

void BareReader::viewDidLayoutSubviews()
{
    m_container->setGeometry(view()->rect());
}

bool BareReader::isPageFilled() const
{
    const auto *scaled = dynamic_cast<const ScaledBookPageVC *>(&page());
    // Error pages and others without scaled content have no image to wait for, so the controller
    // decides.
    if (!scaled || scaled->pageType != BookPageType::Content)
        return controller->rcCanMenuRespond();
    if (scaled->type == ScaledPageType::Comic)
        return !scaled->comicImage.isNull();
    const PdfView *pdfView = test::find<PdfView>();
    return pdfView && pdfView->isSharp();
}

} // namespace ql::test
