#include "PageEngine/Pagination/PageCutter.h"

#include "PageEngine/Text/PageLayout.h"

#include <utility>

namespace ql {

PageCutter::PageCutter(const StyledText &text, const TextStyle &style, const QString &title)
    : m_breaker(text, style)
    , m_size(text.text.size())
    , m_pageHeight(style.box.height())
    , m_top(PageLayout::topOfText(title, style))
{}

TextRange PageCutter::nextPage()
{
    const qsizetype start = m_position;
    qreal used = std::exchange(m_top, 0);
    while (!atEnd()) {
        const Line &line = m_breaker.lineAt(m_position);
        // The gap counts too, so that pages can follow each other in a continuous scroll.
        const qreal needed = line.height + line.gapAfter;
        if (used > 0 && used + needed > m_pageHeight)
            break;
        used += needed;
        m_position = line.range.end();
    }
    return TextRange::between(start, m_position);
}

} // namespace ql
