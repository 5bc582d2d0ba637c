#include "Account/Feedback/FeedbackCell.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"

#include <QtWidgets/qdrawutil.h>

namespace ql {

namespace {

constexpr int fontSize = 14;
constexpr int timeFontSize = 11;
/// The room beside a bubble's text: the two names and the bubble's own edges.
constexpr int textInset = 170;
constexpr int maxTextHeight = 1000;
constexpr int rowExtra = 60;
constexpr int timeTop = 5;
constexpr int timeHeight = 10;
constexpr int bubbleTop = timeHeight + 10;
constexpr int nameSize = 40;
/// The pictures of the bubbles and the part of each that does not stretch.
constexpr QSize bubblePictureSize(50, 50);
constexpr QMargins bubbleCaps(30, 35, 19, 14);
constexpr QColor replyText(0x26, 0x26, 0x28);
constexpr QColor messageText(0xFF, 0xFF, 0xFF);
constexpr int textFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

QRect boundingTextRect(const QString &text, int listWidth)
{
    const QFontMetrics metrics(Look::font(fontSize));
    return metrics.boundingRect(QRect(0, 0, std::max(1, listWidth - textInset), maxTextHeight),
                                textFlags, text);
}

void drawBubble(QPainter &painter, const QRect &frame, const QString &picture)
{
    const QPixmap image = Images::named(picture, bubblePictureSize);
    qDrawBorderPixmap(&painter, frame, bubbleCaps, image);
}

} // namespace

QSize FeedbackCell::computelabelSizeWith(const QString &text, int listWidth)
{
    if (text.isEmpty())
        return {};
    return boundingTextRect(text, listWidth).size();
}

int FeedbackCell::rowHeightWith(const QString &text, int listWidth)
{
    if (text.isEmpty())
        return 0;
    return computelabelSizeWith(text, listWidth).height() + rowExtra;
}

void FeedbackCell::fillItemAtIndexPath(QPainter &painter, const QRect &rect,
                                       const FeedBackInfo &info, Side side)
{
    const bool isReply = side == Side::Reply;
    const QString text = localized(isReply ? info.nvReply : info.nvContent);
    const int width = rect.width();
    painter.save();
    painter.translate(rect.topLeft());
    Look::drawElidedText(painter, QRectF(0, timeTop, width, timeHeight + 4),
                         isReply ? info.dRepDate : info.dCreateDate, Look::font(timeFontSize),
                         Look::hintText, Qt::AlignHCenter);
    const QSize size = computelabelSizeWith(text, width);
    if (size.isEmpty()) {
        painter.restore();
        return;
    }

    const QRect name = isReply ? QRect(10, bubbleTop, nameSize, nameSize)
                               : QRect(width - 50, bubbleTop, nameSize, nameSize);
    const QRect bubble = isReply ? QRect(40, bubbleTop, size.width() + 40, size.height() + 25)
                                 : QRect(width - 70 - size.width(), bubbleTop, size.width() + 40,
                                         size.height() + 25);
    const QRect inside = QRect(bubble.topLeft() + QPoint(isReply ? 25 : 15, 12), size);

    painter.setRenderHint(QPainter::Antialiasing);
    Look::drawElidedText(painter, name.adjusted(0, 0, 0, -nameSize / 2),
                         localized(isReply ? "回复" : "我"), Look::font(fontSize),
                         Look::secondaryText, isReply ? Qt::AlignLeft : Qt::AlignRight);
    drawBubble(painter, bubble, isReply ? "bubble_left" : "bubble_right");
    painter.setFont(Look::font(fontSize));
    painter.setPen(isReply ? replyText : messageText);
    painter.drawText(inside, textFlags, text);
    painter.restore();
}

} // namespace ql
