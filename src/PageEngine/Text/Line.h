#pragma once

#include "PageEngine/Text/CharacterClass.h"
#include "PageEngine/Text/FontMeasurer.h"
#include "Platform/Core/TextRange.h"

#include <vector>

namespace ql {

struct InlinePicture;

/// What a line is made of: an ideograph, a punctuation mark, a blank, a word or a picture.
struct Piece
{
    TextRange range;
    CharacterClass kind = CharacterClass::Ideograph;
    /// Set in a square as Chinese is, and not in proportion as Western text is.
    bool isWide = false;
    bool mayBreakBefore = false;
    /// The advance and the blanks shrink as a punctuation mark is trimmed.
    Measure measure;
    /// How much was trimmed off the left: the glyph is drawn that far before `x`.
    float trimmed = 0;
    /// From the left of the text column. Set by alignLine().
    float x = 0;
    /// The font size; a picture's height.
    int size = 0;
    const InlinePicture *picture = nullptr;

    void trimBefore(float most);
    void trimAfter(float most);

    /// The room that a crowded line can take from the piece without making it look cramped.
    float spareRoom() const;
};

struct Line
{
    /// With the white space around it, so that lines follow each other without a hole.
    TextRange range;
    /// The visible part.
    std::vector<Piece> pieces;
    qreal indent = 0;
    qreal ascent = 0;
    qreal height = 0;
    qreal gapAfter = 0;
    bool endsParagraph = false;
    /// Its paragraph stands in the middle of the column.
    bool isCentred = false;
};

enum class Alignment { Left, Justified, Centred };

/// Gives each piece its place in a column. Room is added between ideographs and to blanks, never
/// inside a word, a number or the indent, and is taken only from punctuation. No blank grows past
/// twice its width and no gap between ideographs past half an em; a line that would need more stays
/// ragged. A centred line keeps its own spacing and shares the room left over between its sides.
void alignLine(Line &line, qreal width, Alignment alignment);

} // namespace ql
