#include "PageEngine/Text/Line.h"

#include <algorithm>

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

bool isBlankGap(const Piece &before)
{
    return before.kind == CharacterClass::Blank && !before.isWide;
}

/// Beyond half an em between two ideographs the characters no longer read as one line of text, as
/// on a line cut short by a long address that follows it.
bool isTooWide(const Piece &before, const Piece &after, qreal room)
{
    return room > 0.5 * std::max(before.size, after.size);
}

/// The room added before each piece: the slack shared by weight, but no space grows past twice
/// its width, since Western text reads badly with rivers of white. The gaps between ideographs take
/// what the spaces cannot, up to half an em; where that is not enough, the line stays ragged and
/// this is empty.
std::vector<qreal> stretches(const std::vector<Piece> &pieces, qreal slack)
{
    constexpr qreal tolerance = 0.01;
    std::vector<qreal> added(pieces.size(), 0);
    std::vector<bool> isFull(pieces.size(), false);
    for (;;) {
        int totalWeight = 0;
        for (size_t index = 1; index < pieces.size(); ++index) {
            if (!isFull[index])
                totalWeight += stretchWeight(pieces[index - 1], pieces[index]);
        }
        if (totalWeight == 0)
            return slack > tolerance ? std::vector<qreal>() : added;
        const qreal step = slack / totalWeight;
        bool filledOne = false;
        for (size_t index = 1; index < pieces.size(); ++index) {
            const Piece &before = pieces[index - 1];
            const qreal room = step * stretchWeight(before, pieces[index]);
            if (!isFull[index] && isBlankGap(before) && room > before.measure.advance) {
                added[index] = before.measure.advance;
                slack -= added[index];
                isFull[index] = true;
                filledOne = true;
            }
        }
        if (filledOne)
            continue;
        for (size_t index = 1; index < pieces.size(); ++index) {
            if (isFull[index])
                continue;
            added[index] = step * stretchWeight(pieces[index - 1], pieces[index]);
            if (!isBlankGap(pieces[index - 1])
                && isTooWide(pieces[index - 1], pieces[index], added[index]))
                return {};
        }
        return added;
    }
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

    const bool justifies =
        alignment == Alignment::Justified && !line.endsParagraph && slack > 0 && totalWeight > 0;
    const std::vector<qreal> added = justifies ? stretches(pieces, slack) : std::vector<qreal>();
    const bool centres = alignment == Alignment::Centred && slack > 0;
    qreal x = line.indent + (centres ? slack / 2 : 0);
    for (size_t index = 0; index < pieces.size(); ++index) {
        if (!added.empty())
            x += added[index];
        pieces[index].x = float(x);
        x += pieces[index].measure.advance;
    }
}

} // namespace ql
