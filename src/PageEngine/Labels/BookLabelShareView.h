#pragma once

#include "Foundation/Books/Book.h"

#include <QWidget>

namespace ql {

class Label;

/// The card that shows a quoted passage, the reader's note on it and the book it comes from, to
/// be shared as a picture.
class BookLabelShareView : public QWidget
{
public:
    explicit BookLabelShareView(QWidget *parent = nullptr);

    void setBook(const BookPtr &book);
    void setNote(const QString &note);
    void setBookContent(const QString &quote);
    /// Takes the height that the texts need.
    void updateContent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Label *m_quote = nullptr;
    Label *m_noteTitle = nullptr;
    Label *m_note = nullptr;
    Label *m_source = nullptr;
};

} // namespace ql
