/*
 * Puts the book's name at the left and lets the chapter's name fill the rest of the row. Both
 * names pass through localized() before they are shown.
 */
#include "PageEngine/Pages/ReaderTopView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Label.h"

#include <QHBoxLayout>

namespace ql {

ReaderTopView::ReaderTopView(QWidget *parent)
    : ReaderBar(parent)
    , m_bookNameLabel(addLabel(Qt::AlignLeft, 0))
    , m_chapterNameLabel(addLabel(Qt::AlignRight, 1))
{
    row()->setSpacing(16);
    // The text's own width is ignored, so a long name cannot widen the bar.
    m_chapterNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ReaderTopView::updateBookNameLabelWithBookName(const QString &name)
{
    m_bookNameLabel->setText(localized(name));
}

void ReaderTopView::updateChapterNameLabelWithChapterName(const QString &name)
{
    // Line breaks and runs of blanks become single spaces.
    m_chapterNameLabel->setText(localized(name.simplified()));
}

void ReaderTopView::resizeEvent(QResizeEvent *)
{
    // The chapter's name tells more, so it gets most of the room.
    m_bookNameLabel->setMaximumWidth(width() / 3);
}

} // namespace ql
