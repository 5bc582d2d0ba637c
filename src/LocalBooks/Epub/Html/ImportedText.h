#pragma once

#include "Platform/Core/TextRange.h"

#include <QList>
#include <QString>

namespace ql {

/// What is kept of a chapter's HTML. Each list is in text order, and its entries do not overlap.
struct ImportedText
{
    /// Stands for a picture. Unlike the space that replaces it in the end, it survives trimming.
    static constexpr QChar pictureMarker = QChar::ObjectReplacementCharacter;
    /// Stands where a centred paragraph's indent would, and shows nothing. Centred paragraphs were
    /// once indented, and the offsets of positions and notes stored since must not move.
    static constexpr QChar blankIndent = QChar(0x200B);

    struct Enlargement
    {
        TextRange range;

        /// The size that the book asks for, as a multiple of its body text's. Above 1.
        qreal scale = 1;
    };

    struct Link
    {
        TextRange range;
        QString href;
    };

    struct Picture
    {
        qsizetype location = 0;
        QString source;
    };

    QString text;
    /// Where the paragraphs that the book centres begin. They take no indent.
    QList<qsizetype> centredParagraphs;
    QList<Enlargement> enlargements;
    QList<Link> links;
    QList<Picture> pictures;
};

} // namespace ql
