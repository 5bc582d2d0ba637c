/*
 * Leads from the search screen to a preview of the chosen hit, and from there to the hit's place
 * in the reader or back to the results. The session travels inside the selection, so going back
 * opens the search with the same session. One preview at most is kept, and its pointer is null
 * while there is none.
 */
#include "Reader/Host/ReaderSearchFlow.h"

#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"
#include "Reader/Search/BookSearchVC.h"

#include <utility>

namespace ql {

ReaderSearchFlow::ReaderSearchFlow(BookReaderVC &screen)
    : m_screen(screen)
{}

void ReaderSearchFlow::showBookSearchVC()
{
    Analytics::event("globalbooksearch_entrance");
    // A null session starts a new search instead of resuming one.
    pushSearch(nullptr);
}

void ReaderSearchFlow::pushSearch(std::shared_ptr<BookSearchSession> session)
{
    const auto selected = [this](const BookSearchSelection &selection) {
        bookSearchVCDidSelectChapterIndexCharacterIndexSearchContent(selection);
    };
    m_screen.navigationController()->push(std::make_unique<BookSearchVC>(
        m_screen.book(), whileAlive(&m_screen, selected), std::move(session)));
}

void ReaderSearchFlow::bookSearchVCDidSelectChapterIndexCharacterIndexSearchContent(
    const BookSearchSelection &selection)
{
    // The selection is copied, because the preview may ask for the page after this call has ended.
    const auto makePage = [this, selection] {
        return m_screen.readerModelController()
            ->rcPageVCForChapterIndexCharacterInChapterSearchContent(
                selection.chapterIndex, selection.characterIndex, selection.session->searchContent);
    };
    using Preview = BookSearchSelectedResultItemDisplayVC;
    const auto clicked = [this, selection](const Preview::Choice &choice) {
        closeSearchPreview();
        if (const auto *hit = std::get_if<Preview::GoToHit>(&choice))
            goToHit(selection, hit->tap);
        else
            pushSearch(selection.session);
    };

    // An earlier preview must go first, or its pointer would be overwritten and it could no longer
    // be removed from here.
    closeSearchPreview();
    m_searchPreview = new BookSearchSelectedResultItemDisplayVC(makePage, clicked);
    m_screen.addSearchPreview(m_searchPreview);
}

void ReaderSearchFlow::goToHit(const BookSearchSelection &selection, std::optional<QPointF> tap)
{
    // The tap that left the preview was aimed at the page: it turns it or calls the menu once the
    // reader shows the hit.
    const auto thenTap = [this, tap](bool succeeded) {
        // The tap is dropped if the jump failed, since the page under it would not be the one
        // aimed at. It is empty when the preview was left without a tap.
        if (succeeded && tap)
            m_screen.handleGestureForMenuOrTurnPage(*tap);
    };
    m_screen.jumpToSubIndexInChapterChapterIndexCompletionBlock(
        selection.characterIndex, selection.chapterIndex, whileAlive(&m_screen, thenTap));
}

void ReaderSearchFlow::closeSearchPreview()
{
    if (m_searchPreview)
        m_screen.removeChildScreen(std::exchange(m_searchPreview, nullptr));
}

} // namespace ql
