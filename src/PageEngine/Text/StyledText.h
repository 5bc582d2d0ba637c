#pragma once

#include "Platform/Core/TextRange.h"

#include <QList>
#include <QSize>
#include <QString>

namespace ql {

/// Characters with a size of their own, such as a heading. They never get smaller than the body.
struct SizeRun
{
    TextRange range;
    qreal pointSize = 0;
};

/// A picture that stands in the place of one character. Its file is read only when it is drawn.
struct InlinePicture
{
    qsizetype location = 0;
    /// The picture's own size; the layout shrinks it to the page. An empty one takes no room.
    QSize size;
    QString path;
};

struct TextLink
{
    TextRange range;
    QString target;

    friend bool operator==(const TextLink &, const TextLink &) = default;
};

/// A chapter as the page engine takes it, free of any reader setting. A line feed ends a paragraph,
/// white space at a paragraph's start indents it by two characters, and empty lines take no room.
/// Each list is in text order and without overlaps. Plain text leaves them empty.
struct StyledText
{
    QString text;
    QList<SizeRun> sizes;
    QList<InlinePicture> pictures;
    QList<TextLink> links;
    /// Paragraphs that stand in the middle of the column, every line of them, with no indent.
    QList<TextRange> centred;
};

} // namespace ql
