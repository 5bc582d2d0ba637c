#pragma once

#include <QPointF>

#include <memory>
#include <optional>

namespace ql {

class BookReaderVC;
class BookSearchSelectedResultItemDisplayVC;
struct BookSearchSelection;
struct BookSearchSession;

/// The search through the book from the reading screen: the search screen, and the page of a hit
/// laid over the reader, from which the reader goes to the hit or back to the other hits.
class ReaderSearchFlow
{
public:
    explicit ReaderSearchFlow(BookReaderVC &screen);

    void showBookSearchVC();
    void bookSearchVCDidSelectChapterIndexCharacterIndexSearchContent(
        const BookSearchSelection &selection);

    /// Null while no hit is shown.
    BookSearchSelectedResultItemDisplayVC *searchPreview() const { return m_searchPreview; }
    void closeSearchPreview();

private:
    void pushSearch(std::shared_ptr<BookSearchSession> session);
    void goToHit(const BookSearchSelection &selection, std::optional<QPointF> tap);

    BookReaderVC &m_screen;
    BookSearchSelectedResultItemDisplayVC *m_searchPreview = nullptr;
};

} // namespace ql
