#pragma once

#include "Network/Records/FeedBackInfo.h"

#include <QSize>

class QPainter;
class QRect;

namespace ql {

/// Draws one row of the feedback list: the reader's message in a bubble on the right, or the
/// desk's reply in one on the left, under the time it was written.
class FeedbackCell
{
public:
    enum class Side { Message = 0, Reply = 1 };

    /// The size of the text inside a bubble, in a list `listWidth` wide; zero for no text.
    static QSize computelabelSizeWith(const QString &text, int listWidth);

    /// The height of a row that shows the text: 0 for no text.
    static int rowHeightWith(const QString &text, int listWidth);

    static void fillItemAtIndexPath(QPainter &painter, const QRect &rect, const FeedBackInfo &info,
                                    Side side);
};

} // namespace ql
