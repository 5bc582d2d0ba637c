#include "PageEngine/Text/Line.h"

namespace ql {

namespace {

/// The share of a line's slack that goes between two pieces.
int stretchWeight(const Piece &before, const Piece &after)
{
    constexpr int blankWeight = 3;
    if (!after.mayBreakBefore)
        return 0;
    if (before.kind == CharacterClass::Blank && !before.isWide)
        return blankWeight;
    return before.isWide || after.isWide ? 1 : 0;
}

/// Takes `excess` from the line's punctuation, from each mark in proportion to what it can spare.
void squeeze(std::vector<Piece> &pieces, float excess)
{
    float spare = 0;
    for (const Piece &piece : pieces)
        spare += piece.spareRoom();
    if (spare <= 0)
        return;
    for (Piece &piece : pieces) {
        const float share = piece.spareRoom() * excess / spare;
        piece.trimBefore(share);
        piece.trimAfter(share);
    }
}

} // namespace

void Piece::trimBefore(float most)
{
    const float amount = std::min(most, measure.blankBefore);
    measure.blankBefore -= amount;
    measure.advance -= amount;
    trimmed += amount;
}

void Piece::trimAfter(float most)
{
    const float amount = std::min(most, measure.blankAfter);
    measure.blankAfter -= amount;
    measure.advance -= amount;
}

float Piece::spareRoom() const
{
    const float kept = 0.2F * float(size);
    return std::max(0.0F, measure.blankBefore + measure.blankAfter - kept);
}

void alignLine(Line &line, qreal width, Alignment alignment)
{
    std::vector<Piece> &pieces = line.pieces;
    if (pieces.empty())
        return;
    if (pieces.size() == 1 && pieces.front().picture) {
        pieces.front().x = float(width - pieces.front().measure.advance) / 2;
        return;
    }

    pieces.back().trimAfter(pieces.back().measure.blankAfter);
    qreal slack = width - line.indent;
    int totalWeight = 0;
    for (size_t index = 0; index < pieces.size(); ++index) {
        slack -= pieces[index].measure.advance;
        if (index > 0)
            totalWeight += stretchWeight(pieces[index - 1], pieces[index]);
    }
    if (slack < 0)
        squeeze(pieces, float(-slack));

    const bool stretches =
        alignment == Alignment::Justified && !line.endsParagraph && slack > 0 && totalWeight > 0;
    const qreal step = stretches ? slack / totalWeight : 0;
    qreal x = line.indent;
    for (size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            x += step * stretchWeight(pieces[index - 1], pieces[index]);
        pieces[index].x = float(x);
        x += pieces[index].measure.advance;
    }
}

} // namespace ql
