#pragma once

#include "Foundation/Books/Book.h"

#include <QWidget>

#include <functional>

namespace ql {

/// The sheet that offers further chapters of a book without copyright. Its owner slides it in
/// with ViewUtils and hides it after a choice.
class DownloadChoiceView : public QWidget
{
public:
    static constexpr qsizetype wholeBook = -1;

    static DownloadChoiceView *downloadChoiceView();

    /// Fills the choices from `book`. Call it once, before the sheet shows.
    void loadContent();

    BookPtr book;
    /// Gets the count of further chapters, or wholeBook.
    std::function<void(DownloadChoiceView *view, qsizetype count)>
        downloadChoiceViewDidSelectChoice;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// Acts on a choice: permits that many more chapters, puts the book on the shelf and queues them.
void downloadFurtherChapters(const BookPtr &book, qsizetype count);

} // namespace ql
