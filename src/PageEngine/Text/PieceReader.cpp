/*
 * Cuts a chapter into pieces, the smallest things a line is built from: a picture, a word or part
 * of one, a pair of dashes, or one character with its marks. `pieceAt` reads through two caches:
 * the last piece, and the stretch of text around it that has one size and no edge of a link or
 * picture. While positions stay inside the stretch, the lists of sizes, links and pictures need no
 * search. `shortened` relies on the same stretch, so it belongs right after the reading of its
 * word.
 */
#include "PageEngine/Text/PieceReader.h"

#include <algorithm>

namespace ql {

namespace {

/// A longer run of letters is measured in parts, so that no text makes a line cost much.
constexpr qsizetype longestPiece = 48;

qsizetype unitCount(char32_t character)
{
    return QChar::requiresSurrogates(character) ? 2 : 1;
}

} // namespace

// A picture of 800 by 600 in a column of 300 by 400 is scaled to 300 by 225 and shown at 290 by
// 215. A rule of 1200 by 8 becomes 290 by 2. The lower bound of 1 catches a side that scaling
// rounds to nothing.
QSize fittedPictureSize(QSize picture, QSize column)
{
    constexpr int inset = 10;
    if (picture.isEmpty() || column.isEmpty())
        return {0, 0};
    if (picture.width() <= column.width() && picture.height() <= column.height())
        return picture;
    const QSize fitted = picture.scaled(column, Qt::KeepAspectRatio);
    // A rule that is a few points thick would vanish if it lost the inset too.
    const auto lessInset = [](int side) { return side > 4 * inset ? side - inset : side; };
    return QSize(lessInset(fitted.width()), lessInset(fitted.height())).expandedTo({1, 1});
}

PieceReader::PieceReader(const StyledText &text, const TextStyle &style)
    : m_source(text)
    , m_text(text.text)
    , m_style(style)
{}

// The piece is handed out as a copy, so a caller may trim its own without spoiling the one kept
// here.
Piece PieceReader::pieceAt(qsizetype position)
{
    // A line asks again for the piece that did not fit on the one before.
    if (position == m_lastPosition)
        return m_lastPiece;
    m_lastPosition = position;
    m_lastPiece = readPiece(position);
    return m_lastPiece;
}

Piece PieceReader::readPiece(qsizetype position)
{
    // The first stretch is empty and contains no position, so the first call fills it.
    if (!m_stretch.range.contains(position))
        m_stretch = stretchAt(position);
    // One object for every return, so that it is built in place: a piece is made for nearly every
    // character of a chapter.
    Piece piece;
    // Must return before the measuring below: the stretch of a picture has no measurer. The height
    // goes into `size`, where text keeps its font size.
    if (m_stretch.picture) {
        const QSize size = fittedPictureSize(m_stretch.picture->size, m_style.box);
        piece.range = m_stretch.range;
        piece.isWide = true;
        piece.measure.advance = float(size.width());
        piece.size = size.height();
        piece.picture = m_stretch.picture;
        return piece;
    }

    const char32_t first = characterAt(position);
    piece.kind = characterClass(first);
    piece.size = m_stretch.measurer->size();
    const bool isWord = piece.kind == CharacterClass::Letter;
    piece.range =
        TextRange::between(position, isWord ? endOfWord(position) : endOfCluster(position));
    // Shaped as a pair, the halves of a long dash join without a gap.
    if (piece.kind == CharacterClass::Dash && piece.range.end() < m_stretch.range.end()
        && characterAt(piece.range.end()) == first) {
        // Only a pair is joined: a third dash begins a new piece.
        ++piece.range.length;
    }
    piece.measure = m_stretch.measurer->measure(m_text.sliced(position, piece.range.length));
    // Among blanks only the full-width space counts as wide.
    piece.isWide = !isWord && (piece.kind != CharacterClass::Blank || first == U'　');

    // Chinese and Western text share their quotes, and a Chinese font draws them wide.
    if (first >= U'‘' && first <= U'”' && isAmongWesternText(position)) {
        piece.isWide = false;
        piece.trimBefore(piece.measure.blankBefore);
        piece.trimAfter(piece.measure.blankAfter);
    }
    return piece;
}

// Each start of the word is measured afresh, because shaping can make a run's width differ from
// the sum of its parts. With a room of 50 and starts of 20, 35 and 52, the second is kept. The
// first cluster is kept even if it is too wide, so a line can always take something. The word must
// lie in the current stretch, whose measurer is used.
Piece PieceReader::shortened(Piece word, qreal room)
{
    const TextRange whole = word.range;
    for (qsizetype end = whole.location; end < whole.end();) {
        const bool isFirst = end == whole.location;
        end = std::min(endOfCluster(end), whole.end());
        const TextRange part = TextRange::between(whole.location, end);
        const Measure measure =
            m_stretch.measurer->measure(m_text.sliced(part.location, part.length));
        if (measure.advance > room && !isFirst)
            break;
        word.range = part;
        word.measure = measure;
    }
    return word;
}

// Takes the nearest edge ahead as the end. From 10, with a size run of 5 to 30, a link of 20 to 25
// and a picture at 40, the stretch is 10 to 20; the next are 20 to 25 and 25 to 30. The binary
// searches need each list in text order and without overlaps.
PieceReader::Stretch PieceReader::stretchAt(qsizetype position)
{
    const auto picture =
        std::ranges::lower_bound(m_source.pictures, position, {}, &InlinePicture::location);
    const bool picturesRemain = picture != m_source.pictures.end();
    if (picturesRemain && picture->location == position)
        return {.range = {position, 1}, .picture = &*picture};

    qsizetype end = picturesRemain ? std::min(picture->location, m_text.size()) : m_text.size();
    int size = m_style.font.pixelSize();
    const auto run = std::ranges::upper_bound(m_source.sizes, position, {},
                                              [](const SizeRun &each) { return each.range.end(); });
    if (run != m_source.sizes.end() && run->range.contains(position)) {
        // In a column of 360 by 600 no run exceeds 120 pixels, unless the body itself is larger; a
        // run smaller than the body is raised to it.
        const qreal largest = std::min(m_style.box.width(), m_style.box.height()) / 3.0;
        size = std::max(size, qRound(std::min(largest, run->pointSize)));
        end = std::min(end, run->range.end());
    } else if (run != m_source.sizes.end()) {
        end = std::min(end, run->range.location);
    }

    // A piece is drawn in one colour, so none may reach over the edge of a link.
    const auto link = std::ranges::upper_bound(
        m_source.links, position, {}, [](const TextLink &each) { return each.range.end(); });
    if (link != m_source.links.end())
        end = std::min(end,
                       link->range.contains(position) ? link->range.end() : link->range.location);
    return {.range = TextRange::between(position, end), .measurer = &measurerOfSize(size)};
}

// Stretches keep a pointer to their measurer. A `std::map` leaves its elements in place when it
// grows, so that pointer survives the adding of further sizes.
FontMeasurer &PieceReader::measurerOfSize(int size)
{
    if (const auto known = m_measurers.find(size); known != m_measurers.end())
        return known->second;
    QFont font = m_style.font;
    font.setPixelSize(size);
    return m_measurers.emplace(size, font).first->second;
}

// Half of a surrogate pair without its partner is returned as it is. `position` must be inside the
// text.
char32_t PieceReader::characterAt(qsizetype position) const
{
    const QChar unit = m_text[position];
    if (unit.isHighSurrogate() && position + 1 < m_text.size()
        && m_text[position + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(unit, m_text[position + 1]);
    }
    return unit.unicode();
}

qsizetype PieceReader::endOfCluster(qsizetype start) const
{
    constexpr char32_t zeroWidthJoiner = 0x200D;
    const qsizetype limit = std::min(m_stretch.range.end(), start + longestPiece);
    char32_t last = characterAt(start);
    qsizetype end = start + unitCount(last);
    // A line feed stays a piece by itself, even when marks follow it.
    const bool takesMarks = characterClass(last) != CharacterClass::LineFeed;
    while (takesMarks && end < limit) {
        const char32_t next = characterAt(end);
        // After a zero width joiner the next character of the ideograph class stays in the
        // cluster, and may bring marks and joiners of its own.
        const bool isJoined =
            last == zeroWidthJoiner && characterClass(next) == CharacterClass::Ideograph;
        if (!isJoined && !extendsCluster(next))
            break;
        last = next;
        end += unitCount(next);
    }
    return end;
}

qsizetype PieceReader::endOfWord(qsizetype start) const
{
    const qsizetype limit = std::min(m_stretch.range.end(), start + longestPiece);
    qsizetype end = endOfCluster(start);
    while (end < limit && characterClass(characterAt(end)) == CharacterClass::Letter) {
        // Offers the line a break after a joint, if more than two units come before it and a
        // letter follows. "well-known" is cut after its 5th unit, while "e-mail" has only 2 and
        // stays whole.
        if (isWordJoint(m_text[end - 1]) && end - start > 2 && m_text[end].isLetter())
            break;
        end = endOfCluster(end);
    }
    return end;
}

// Looks at three UTF-16 units on either side, fewer at the ends of the text. One East Asian unit
// among them decides against Western, and so does the lack of any letter or digit. Surrogates lie
// above 0x2E80 and count as East Asian.
bool PieceReader::isAmongWesternText(qsizetype position) const
{
    constexpr qsizetype reach = 3;
    const TextRange around =
        TextRange::between(position - reach, position + reach + 1).clampedTo(m_text.size());
    const QStringView neighbours = m_text.sliced(around.location, around.length);
    const auto isEastAsian = [](QChar each) { return each.unicode() >= 0x2E80; };
    const auto isLetter = [](QChar each) { return each.isLetterOrNumber(); };
    return std::ranges::none_of(neighbours, isEastAsian)
           && std::ranges::any_of(neighbours, isLetter);
}

} // namespace ql
