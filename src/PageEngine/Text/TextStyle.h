#pragma once

#include <QFont>
#include <QSize>

namespace ql {

/// Everything that decides where lines and pages break. Two equal styles cut a text alike.
struct TextStyle
{
    /// Sized in pixels.
    QFont font;
    qreal lineSpacing = 0;
    qreal paragraphSpacing = 0;
    /// The text column of one page.
    QSize box;
    bool isJustified = true;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

} // namespace ql
