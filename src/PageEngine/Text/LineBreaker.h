#pragma once

#include "PageEngine/Text/PieceReader.h"

namespace ql {

/// The one place where lines are broken: cutting, drawing and hit-testing all ask here, so they
/// cannot disagree. It follows the rules of Chinese typesetting: no line begins with a stop or ends
/// with an opening bracket, and punctuation gives up the empty half of its square at the edges of
/// a line, next to other punctuation, and to make room for a stop.
///
/// The text must outlive the breaker, which stays on the thread that made it.
class LineBreaker
{
public:
    LineBreaker(const StyledText &text, const TextStyle &style);

    /// The line that begins at `start`, which is 0 or the end of another line. It takes at least
    /// one character and is valid until the next call.
    const Line &lineAt(qsizetype start);

private:
    qsizetype skipIndent(qsizetype start);
    bool isCentred(qsizetype position) const;
    qsizetype fill(qsizetype position);
    qsizetype breakBefore(const Piece &overflowing, qreal room);
    void measureHeight();

    PieceReader m_reader;
    TextStyle m_style;
    qsizetype m_size;
    /// Only white space follows; it joins the last line, so that no page is empty.
    qsizetype m_visibleEnd;
    QStringView m_text;
    const QList<TextRange> &m_centred;
    qsizetype m_lineStart = -1;
    Line m_line;
};

} // namespace ql
