#include "PageEngine/Text/LineBreaker.h"

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

using enum CharacterClass;

// In units of the font size. They are the same for every font, so all fonts keep one rhythm.
constexpr qreal indentWidth = 2;
constexpr qreal textAscent = 1.0;
constexpr qreal textDescent = 0.25;

/// Longer words are addresses or formulas. Moving one whole would tear the line before it apart.
constexpr qsizetype longestUnbrokenWord = 20;

bool isWhiteSpace(CharacterClass kind)
{
    return kind == Blank || kind == LineFeed;
}

qsizetype visibleEnd(const StyledText &source)
{
    const qsizetype least = source.pictures.isEmpty() ? 0 : source.pictures.back().location + 1;
    qsizetype end = source.text.size();
    while (end > least && isWhiteSpace(characterClass(source.text[end - 1].unicode())))
        --end;
    return end;
}

bool mayBreakBetween(const Piece &before, const Piece &after, QStringView text)
{
    if (after.kind == Blank || before.kind == Opening)
        return false;
    if (after.kind == Closing || after.kind == NonStarter)
        return false;
    if (before.kind == Blank)
        return true;
    if (before.kind == Dash && after.kind == Dash)
        return false;
    if (before.kind == Letter && QStringView(u"([{").contains(text[before.range.end() - 1]))
        return false;
    if (after.kind == Letter && QStringView(u",.;:!?)]}%").contains(text[after.range.location]))
        return false;
    if (before.isWide || after.isWide)
        return true;
    // A word also falls into pieces at an apostrophe, a link or a change of size, and stays whole.
    return before.kind == Letter && after.kind == Letter
           && isWordJoint(text[before.range.end() - 1]);
}

/// A run of blanks can be endless; those that would never show are not kept.
bool addsNothing(const Piece &piece, const std::vector<Piece> &line, qreal room)
{
    return piece.kind == Blank && !line.empty() && line.back().kind == Blank
           && (room < 0 || piece.measure.advance == 0);
}

/// Two marks in a row share one empty half square, as in 。” and ：“.
void closeUp(Piece &before, Piece &after)
{
    const float halfSquare = float(after.size) / 2;
    if (before.kind == Closing && (after.kind == Closing || after.kind == Opening))
        before.trimAfter(halfSquare);
    else if (before.kind == Opening && after.kind == Opening)
        after.trimBefore(halfSquare);
}

} // namespace

LineBreaker::LineBreaker(const StyledText &text, const TextStyle &style)
    : m_reader(text, style)
    , m_style(style)
    , m_size(text.text.size())
    , m_visibleEnd(visibleEnd(text))
    , m_text(text.text)
    , m_centred(text.centred)
{}

const Line &LineBreaker::lineAt(qsizetype start)
{
    // A page asks again for the line that did not fit on the one before.
    if (m_lineStart == start)
        return m_line;
    m_lineStart = start;
    m_line.pieces.clear();
    m_line.endsParagraph = false;
    const qsizetype visibleStart = skipIndent(start);
    m_line.isCentred = isCentred(visibleStart);
    if (m_line.isCentred)
        m_line.indent = 0;
    qsizetype end = fill(visibleStart);
    if (end >= m_visibleEnd) {
        end = m_size;
        m_line.endsParagraph = true;
    }
    while (!m_line.pieces.empty() && m_line.pieces.back().kind == Blank)
        m_line.pieces.pop_back();

    m_line.range = TextRange::between(start, end);
    m_line.gapAfter = m_line.endsParagraph ? m_style.paragraphSpacing : m_style.lineSpacing;
    measureHeight();
    return m_line;
}

qsizetype LineBreaker::skipIndent(qsizetype start)
{
    m_line.indent = 0;
    while (start < m_visibleEnd) {
        const Piece piece = m_reader.pieceAt(start);
        if (!isWhiteSpace(piece.kind))
            break;
        m_line.indent = piece.kind == Blank ? indentWidth * m_style.font.pixelSize() : 0;
        start = piece.range.end();
    }
    return start;
}

bool LineBreaker::isCentred(qsizetype position) const
{
    const auto paragraph = std::ranges::upper_bound(m_centred, position, {}, &TextRange::end);
    return paragraph != m_centred.end() && paragraph->contains(position);
}

/// Adds pieces until the paragraph ends or the line is full. Returns where the next line begins.
qsizetype LineBreaker::fill(qsizetype position)
{
    constexpr qreal tolerance = 0.01;
    std::vector<Piece> &pieces = m_line.pieces;
    // What is left of the column, and what a squeeze could add, before the last piece.
    qreal room = m_style.box.width() - m_line.indent;
    qreal spare = 0;

    while (position < m_visibleEnd) {
        Piece piece = m_reader.pieceAt(position);
        if (piece.kind == LineFeed) {
            m_line.endsParagraph = true;
            return piece.range.end();
        }
        if (addsNothing(piece, pieces, room)) {
            position = piece.range.end();
            continue;
        }
        if (pieces.empty()) {
            piece.trimBefore(piece.measure.blankBefore);
        } else {
            Piece &last = pieces.back();
            closeUp(last, piece);
            piece.mayBreakBefore = mayBreakBetween(last, piece, m_text);
            room -= last.measure.advance;
            spare += last.spareRoom();
        }

        // Blanks hang over the edge, and only what cannot begin a line is squeezed in.
        const qreal needed = piece.measure.advance - piece.measure.blankAfter;
        const qreal available = room + (piece.mayBreakBefore ? 0 : spare);
        if (piece.kind != Blank && needed > available + tolerance) {
            if (!pieces.empty() || piece.kind == Letter)
                return breakBefore(piece, room);
        }
        pieces.push_back(piece);
        position = piece.range.end();
    }
    return position;
}

qsizetype LineBreaker::breakBefore(const Piece &overflowing, qreal room)
{
    std::vector<Piece> &pieces = m_line.pieces;
    const bool isLongWord = overflowing.kind == Letter
                            && overflowing.range.length > longestUnbrokenWord
                            && room > 2 * overflowing.size;
    if (pieces.empty() || isLongWord) {
        pieces.push_back(m_reader.shortened(overflowing, room));
        return pieces.back().range.end();
    }

    const auto lastBreak = std::find_if(pieces.rbegin(), pieces.rend(),
                                        [](const Piece &each) { return each.mayBreakBefore; });
    if (overflowing.mayBreakBefore || lastBreak == pieces.rend())
        return overflowing.range.location;

    const qsizetype end = lastBreak->range.location;
    pieces.erase(std::prev(lastBreak.base()), pieces.end());
    return end;
}

void LineBreaker::measureHeight()
{
    int textSize = 0;
    int pictureHeight = 0;
    for (const Piece &piece : m_line.pieces) {
        int &largest = piece.picture ? pictureHeight : textSize;
        largest = std::max(largest, piece.size);
    }
    // Whole points keep every baseline on the pixel grid.
    m_line.ascent = std::max<qreal>(pictureHeight, std::ceil(textAscent * textSize));
    m_line.height = m_line.ascent + std::ceil(textDescent * textSize);
}

} // namespace ql
