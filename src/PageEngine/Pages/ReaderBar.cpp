/*
 * Lays labels out in a row and remembers each one, so that updateThemeColor() can recolour them
 * together. A label added later keeps its own colour until the next such call.
 */
#include "PageEngine/Pages/ReaderBar.h"

#include "PageEngine/Pagination/PageGeometry.h"
#include "Platform/Ui/Label.h"

#include <QHBoxLayout>

namespace ql {

ReaderBar::ReaderBar(QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
{
    // Clicks on the bar reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->setContentsMargins(PageGeometry::sideMargin, 0, PageGeometry::sideMargin, 0);
    m_row->setSpacing(0);
}

void ReaderBar::updateThemeColor(const QColor &color)
{
    for (Label *label : std::as_const(m_labels))
        label->setColor(fainter(color));
}

QColor ReaderBar::fainter(const QColor &color)
{
    // The paper is judged by its text: a grey of 0x44 has lightness 68, so the paper counts as
    // light and the text gets 0.6.
    const bool isOnDarkPaper = color.lightness() > 100;
    return Look::withAlpha(color, isOnDarkPaper ? 0.75 : 0.6);
}

Label *ReaderBar::addLabel(Qt::Alignment alignment, int stretch)
{
    constexpr int fontSize = 12;
    auto *label = new Label({}, fontSize);
    label->setAlignment(alignment | Qt::AlignVCenter);
    m_row->addWidget(label, stretch);
    m_labels.append(label);
    return label;
}

} // namespace ql
