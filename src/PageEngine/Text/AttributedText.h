#pragma once

#include "PageEngine/Text/StyledText.h"
#include "PageEngine/Text/TextStyle.h"

#include <QColor>

namespace ql {

/// A part of a chapter, ready to draw. It shares the whole chapter, so it is cheap to copy and its
/// lines break with the same surroundings as they did when the chapter was cut.
struct AttributedText
{
    StyledText chapter;
    TextRange range;
    TextStyle style;
    QColor color;

    QString string() const { return chapter.text.mid(range.location, range.length); }
    qsizetype length() const { return range.length; }
    bool isEmpty() const { return range.isEmpty(); }
};

} // namespace ql
