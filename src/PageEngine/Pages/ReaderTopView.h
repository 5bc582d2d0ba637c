#pragma once

#include "PageEngine/Pages/ReaderBar.h"

namespace ql {

/// The header of a page: the names of the book and the chapter.
class ReaderTopView : public ReaderBar
{
public:
    explicit ReaderTopView(QWidget *parent = nullptr);

    Label *bookNameLabel() const { return m_bookNameLabel; }
    Label *chapterNameLabel() const { return m_chapterNameLabel; }

    void updateBookNameLabelWithBookName(const QString &name);
    void updateChapterNameLabelWithChapterName(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_bookNameLabel;
    Label *m_chapterNameLabel;
};

} // namespace ql
