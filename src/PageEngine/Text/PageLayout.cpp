/*
 * Turns one page's share of a chapter into placed lines, then answers every later question from
 * those lines. The constructor does the breaking and stacking; drawing, hit-testing, links and
 * pictures read `m_lines` and change nothing. Two ways of counting meet here: lines and pieces
 * count from the chapter's first character, callers from the page's first, so public methods add
 * or subtract `m_text.range.location` at their edges. Hit-testing and selection share
 * `edgeOfCharacter`, which keeps the character found under a point and the rectangle shown for it
 * in agreement. Titles are laid out by the same constructor, as a small chapter of their own.
 */
#include "PageEngine/Text/PageLayout.h"

#include "PageEngine/Text/LineBreaker.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <map>

namespace ql {

namespace {

constexpr qreal titleTop = 95;
constexpr int titleEnlargement = 12;
constexpr qreal titleLineSpacing = 0.27;
/// Above the baseline, in units of the font size.
constexpr qreal ideographMiddle = 0.38;

// Guesses the paper from the text: a lightness above 100 of 255 means light text, hence dark paper
// and the paler blue. White text has 255 and gets it, black text has 0 and gets the deeper one.
QColor linkColorBeside(const QColor &text)
{
    const bool isOnDarkPaper = text.lightness() > 100;
    return isOnDarkPaper ? QColor(0x6F9BD8) : QColor(0x1F5FC4);
}

/// A line in a larger size than the body's. Its few large words would gape if spread out.
bool isHeading(const Line &line, const TextStyle &style)
{
    // A picture's `size` is its height in pixels, so without the test for pictures a tall one
    // would turn its line into a heading.
    const int body = style.font.pixelSize();
    return std::ranges::any_of(
        line.pieces, [body](const Piece &piece) { return !piece.picture && piece.size > body; });
}

// Glyphs of one font size, drawn in a single run. The lists are parallel: position i belongs to
// glyph i, so both must grow together.
struct GlyphBatch
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

} // namespace

// `text.range` must begin at 0 or at the end of a line, as the breaker asks. A line that begins
// inside the range is taken whole.
PageLayout::PageLayout(const AttributedText &text, qreal top)
    : m_text(text)
    , m_bottom(top)
{
    const Alignment body = text.style.isJustified ? Alignment::Justified : Alignment::Left;
    const auto alignmentOf = [&](const Line &line) {
        if (line.isCentred)
            return Alignment::Centred;
        return isHeading(line, text.style) ? Alignment::Left : body;
    };
    const TextRange range = text.range.clampedTo(text.chapter.text.size());
    // The breaker gets the member's chapter, not the parameter's: pieces keep pointers into its
    // picture list, and `m_lines` outlives the constructor's argument.
    LineBreaker breaker(m_text.chapter, text.style);
    for (qsizetype start = range.location; start < range.end();) {
        // The breaker reuses its line at the next call, so a copy is kept. As a line takes at
        // least one character, the loop moves on.
        PlacedLine &line = m_lines.emplace_back(PlacedLine{breaker.lineAt(start), m_bottom});
        alignLine(line, text.style.box.width(), alignmentOf(line));
        m_bottom += line.height + line.gapAfter;
        start = line.range.end();
    }
}

PageLayout PageLayout::title(const QString &title, const TextStyle &body, const QColor &color)
{
    TextStyle style = body;
    style.font.setPixelSize(body.font.pixelSize() + titleEnlargement);
    // With a body of 20 pixels the title is set in 32, and its lines stand round(5.4) = 5 apart.
    style.lineSpacing = std::round(titleLineSpacing * body.font.pixelSize());
    style.isJustified = false;
    // Line feeds and runs of blanks become single spaces and the ends are trimmed, so the title is
    // one paragraph without an indent.
    const QString text = title.simplified();
    return PageLayout({{text}, {0, text.size()}, style, color}, titleTop);
}

qreal PageLayout::topOfText(const QString &title, const TextStyle &body)
{
    // A layout without lines still ends at its `top`, so an empty title would otherwise push the
    // text down by `titleTop`.
    return title.isEmpty() ? 0 : PageLayout::title(title, body).bottom();
}

QList<PlacedPicture> PageLayout::pictures() const
{
    QList<PlacedPicture> found;
    for (const PlacedLine &line : m_lines) {
        for (const Piece &piece : line.pieces) {
            // A picture stands on the baseline: at baseline 300 and height 120 its frame begins at
            // 180. Pictures of empty size give an empty frame and are left out.
            const QRectF frame(piece.x, line.baseline() - piece.size, piece.measure.advance,
                               piece.size);
            if (piece.picture && !frame.isEmpty())
                found.append({piece.picture->path, frame});
        }
    }
    return found;
}

QList<TextLink> PageLayout::links() const
{
    const QList<TextLink> &all = m_text.chapter.links;
    const TextRange page = m_text.range;
    QList<TextLink> found;
    // Finds the first link that ends after the page's start; this relies on the links being in
    // text order. On a page of 100 to 200 a link from 90 to 110 is found, cut to 100 to 110 and
    // returned as location 0, length 10.
    auto link = std::ranges::upper_bound(all, page.location, {},
                                         [](const TextLink &each) { return each.range.end(); });
    for (; link != all.end() && link->range.location < page.end(); ++link) {
        const TextRange shown = link->range.intersected(page);
        found.append({{shown.location - page.location, shown.length}, link->target});
    }
    return found;
}

std::optional<qsizetype> PageLayout::characterAt(QPointF point) const
{
    const TextRange nearest = nearestCharacter(point);
    const QList<QRectF> rects = rectsForRange(nearest);
    // Half of the gaps around a character still belong to it.
    const qreal across = m_text.style.font.pixelSize() / 4.0;
    // With a font of 20 pixels and a line spacing of 10, a point may miss the character's
    // rectangle by 5 either way. A character lies within one piece, so the first rectangle is all
    // of it.
    const qreal down = m_text.style.lineSpacing / 2;
    if (rects.isEmpty() || !rects.front().adjusted(-across, -down, across, down).contains(point))
        return std::nullopt;
    return nearest.location;
}

TextRange PageLayout::nearestCharacter(QPointF point) const
{
    if (m_lines.empty())
        return {};
    // The last line is left out of the search, so finding nothing yields it: points below the page
    // go there, points above go to the first line. The pieces are searched the same way. A line at
    // 100, 24 high with a gap of 10, takes points down to 129.
    const auto line = std::find_if(m_lines.begin(), m_lines.end() - 1, [&](const PlacedLine &each) {
        return point.y() < each.top + each.height + each.gapAfter / 2;
    });
    if (line->pieces.empty())
        return {};
    const auto piece =
        std::find_if(line->pieces.begin(), line->pieces.end() - 1,
                     [&](const Piece &each) { return point.x() < each.x + each.measure.advance; });

    // Walks the piece by grapheme until the right edge passes the point, stopping at the last one.
    // If the piece begins at 210 on a page that begins at 200, its second letter gives location
    // 11.
    const qsizetype start = piece->range.location;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme,
                                 m_text.chapter.text.mid(start, piece->range.length));
    TextRange cluster;
    do {
        cluster = TextRange::between(cluster.end(), clusters.toNextBoundary());
    } while (cluster.end() < piece->range.length
             && edgeOfCharacter(*piece, start + cluster.end()) <= point.x());
    return {start + cluster.location - m_text.range.location, cluster.length};
}

QList<QRectF> PageLayout::rectsForRange(TextRange range) const
{
    range.location += m_text.range.location;
    QList<QRectF> rects;
    for (const PlacedLine &line : m_lines) {
        std::optional<qreal> left;
        qreal right = 0;
        for (const Piece &piece : line.pieces) {
            if (!piece.range.intersects(range))
                continue;
            // The first piece touched sets the left edge and the last one the right, so gaps
            // between pieces are covered too.
            if (!left)
                left = edgeOfCharacter(piece, range.location);
            right = edgeOfCharacter(piece, range.end());
        }
        if (left)
            rects.append(QRectF(*left, line.top, right - *left, line.height));
    }
    return rects;
}

/// The left edge of the character, kept within the piece.
qreal PageLayout::edgeOfCharacter(const Piece &piece, qsizetype position) const
{
    // A picture is one character long, so one of these two returns answers for it and its height
    // is never taken for a font size.
    if (position <= piece.range.location)
        return piece.x;
    if (position >= piece.range.end())
        return piece.x + piece.measure.advance;
    const QString before =
        m_text.chapter.text.mid(piece.range.location, position - piece.range.location);
    return piece.x + QFontMetricsF(fontOfSize(piece.size)).horizontalAdvance(before);
}

QFont PageLayout::fontOfSize(int size) const
{
    QFont font = m_text.style.font;
    font.setPixelSize(size);
    return font;
}

void PageLayout::drawText(QPainter &painter) const
{
    const QColor linkColor = linkColorBeside(m_text.color);
    // `links()` counts from the page, `drawPieces` from the chapter, `rectsForRange` from the page
    // again. With the page at 100 and a link at 10 of length 5, the passes cover 100 to 110, 110
    // to 115 and 115 to the end.
    const qsizetype pageStart = m_text.range.location;
    qsizetype drawn = pageStart;
    for (const TextLink &link : links()) {
        const TextRange inChapter{pageStart + link.range.location, link.range.length};
        painter.setPen(m_text.color);
        drawPieces(painter, TextRange::between(drawn, inChapter.location));
        painter.setPen(linkColor);
        drawPieces(painter, inChapter);
        for (const QRectF &rect : rectsForRange(link.range))
            painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), linkColor);
        drawn = inChapter.end();
    }
    painter.setPen(m_text.color);
    drawPieces(painter, TextRange::between(drawn, m_text.range.end()));
}

void PageLayout::drawShaped(QPainter &painter, const Piece &piece, QPointF origin) const
{
    const QFont font = fontOfSize(piece.size);
    const QString text = m_text.chapter.text.mid(piece.range.location, piece.range.length);
    if (piece.kind == CharacterClass::Dash) {
        // Shaped apart from its sentence, a dash would sit as low as it does among small letters.
        const qreal middle = QFontMetricsF(font).tightBoundingRect(text).center().y();
        // y grows downward, so ink above the baseline has a negative middle. At size 20 the target
        // is 7.6 above the baseline; a dash centred at -5 is raised by round(2.6) = 3.
        origin.ry() -= std::round(middle + ideographMiddle * piece.size);
    }
    painter.setFont(font);
    painter.drawText(origin, text);
}

/// Draws the pieces that begin in the range.
void PageLayout::drawPieces(QPainter &painter, TextRange range) const
{
    const qreal pixelRatio = painter.device()->devicePixelRatio();
    std::map<int, GlyphBatch> batchOfSize;
    for (const PlacedLine &line : m_lines) {
        for (const Piece &piece : line.pieces) {
            if (!range.contains(piece.range.location) || piece.picture
                || piece.kind == CharacterClass::Blank || piece.measure.advance <= 0) {
                continue;
            }
            // On whole pixels the strokes of an ideograph stay sharp.
            const qreal x = std::round((piece.x - piece.trimmed) * pixelRatio) / pixelRatio;
            // Subtracting `trimmed` puts the origin left of the piece's place, since the glyph
            // still carries the blank cut off before it. At a pixel ratio of 2, an x of 10.3
            // becomes 10.5.
            const QPointF origin(x, line.baseline());
            // Glyph 0 marks a piece without a single glyph to place; it is shaped and drawn at
            // once, while the others wait for their batch.
            if (piece.measure.glyph != 0) {
                batchOfSize[piece.size].glyphs.append(piece.measure.glyph);
                batchOfSize[piece.size].positions.append(origin);
            } else {
                drawShaped(painter, piece, origin);
            }
        }
    }
    // A glyph index has meaning only in its own font, hence one run for each size. Positions are
    // already those of the column, so the run is drawn from the zero point.
    for (const auto &[size, batch] : batchOfSize) {
        QGlyphRun run;
        run.setRawFont(QRawFont::fromFont(fontOfSize(size)));
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter.drawGlyphRun({}, run);
    }
}

} // namespace ql
