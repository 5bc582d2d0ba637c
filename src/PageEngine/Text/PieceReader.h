#pragma once

#include "PageEngine/Text/Line.h"
#include "PageEngine/Text/StyledText.h"
#include "PageEngine/Text/TextStyle.h"

#include <map>

namespace ql {

/// The size at which a picture is shown: its own, or a little less than what fits the column.
QSize fittedPictureSize(QSize picture, QSize column);

/// Whether a line may break inside a word after this character.
constexpr bool isWordJoint(QChar character)
{
    return character == u'-' || character == u'/' || character == u'–';
}

/// Reads a chapter as measured pieces. The text must outlive the reader and its pieces.
class PieceReader
{
public:
    PieceReader(const StyledText &text, const TextStyle &style);
    Q_DISABLE_COPY_MOVE(PieceReader)

    Piece pieceAt(qsizetype position);

    /// The longest start of a word that is no wider than `room`; at least one character.
    Piece shortened(Piece word, qreal room);

private:
    /// The text between two changes of size, links or pictures, where no list needs a look.
    struct Stretch
    {
        TextRange range;
        FontMeasurer *measurer = nullptr;
        const InlinePicture *picture = nullptr;
    };

    Piece readPiece(qsizetype position);
    Stretch stretchAt(qsizetype position);
    FontMeasurer &measurerOfSize(int size);
    char32_t characterAt(qsizetype position) const;
    qsizetype endOfCluster(qsizetype start) const;
    qsizetype endOfWord(qsizetype start) const;
    bool isAmongWesternText(qsizetype position) const;

    const StyledText &m_source;
    QStringView m_text;
    TextStyle m_style;
    std::map<int, FontMeasurer> m_measurers;
    Stretch m_stretch;
    qsizetype m_lastPosition = -1;
    Piece m_lastPiece;
};

} // namespace ql
