#pragma once

#include "PageEngine/Text/LineBreaker.h"

namespace ql {

/// Gathers a chapter's lines into pages, one page for each call. The pages tile the text. Each
/// takes at least one line, except a first page whose title leaves no room for one.
class PageCutter
{
public:
    /// The text must outlive the cutter. The title may be empty.
    PageCutter(const StyledText &text, const TextStyle &style, const QString &title);

    bool atEnd() const { return m_position >= m_size; }
    TextRange nextPage();

private:
    LineBreaker m_breaker;
    qsizetype m_size;
    qreal m_pageHeight;
    qreal m_top;
    qsizetype m_position = 0;
};

} // namespace ql
