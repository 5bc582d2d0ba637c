/*
 * Paints coloured marks behind the text of a page and finds the link under a tap. Each of three
 * setters replaces one source of marks and asks for a redraw, and paintEvent() paints all three
 * before the base class adds the text. Marks and taps both go through ctvLines(), which turns
 * character ranges into rectangles and points into characters.
 */
#include "PageEngine/Pages/BookLabelCTView.h"

#include "Platform/Ui/Gestures.h"

#include <QPainter>

namespace ql {

BookLabelCTView::BookLabelCTView(QWidget *parent)
    : CTView(parent)
{
    auto *tap = new TapGesture(this, [this](QPointF point) {
        if (const QString link = linkAt(point); !link.isNull())
            NotificationCenter::post(kBookReaderCTViewTapGestureNotification, {}, link);
    });
    // The test is for null, not for empty, because linkAt() returns a null string when there is no
    // link. The handler above uses the same test.
    tap->shouldReceive = [this](QPointF point) { return !linkAt(point).isNull(); };
}

void BookLabelCTView::setUserLabelHighlights(const QList<HighLightItem> &items)
{
    m_userLabelHighlights = items;
    redraw();
}

void BookLabelCTView::setMovingHighlight(const std::optional<HighLightItem> &item)
{
    m_movingHighlight = item;
    redraw();
}

void BookLabelCTView::setPendingSpeechContentHighLightItem(const std::optional<HighLightItem> &item)
{
    m_speechItem = item;
    redraw();
}

QRectF BookLabelCTView::rectForContentRange(TextRange range) const
{
    QRectF united;
    // A null rectangle adds nothing to a union, so the result starts from the first line's
    // rectangle and stays null when there are no lines.
    for (const QRectF &rect : ctvLines().rectsForRange(range))
        united |= rect;
    return united;
}

QString BookLabelCTView::linkAt(QPointF point) const
{
    // A point that is on no character has no link. Where link ranges overlap, the first in
    // hyperlinkDict() wins.
    if (const std::optional<qsizetype> character = ctvLines().characterAt(point)) {
        for (const TextLink &link : hyperlinkDict()) {
            if (link.range.contains(*character))
                return link.target;
        }
    }
    return {};
}

void BookLabelCTView::paintEvent(QPaintEvent *event)
{
    // Under the text, which so keeps its contrast.
    drawHighlights();
    CTView::paintEvent(event);
}

void BookLabelCTView::drawHighlights()
{
    constexpr qreal cornerRadius = 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto draw = [&](const HighLightItem &item) {
        painter.setBrush(item.itemColor.color);
        for (const QRectF &rect : ctvLines().rectsForRange(item.range))
            painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    };

    // Later marks lie over earlier ones: the stored highlights and search hits at the bottom, then
    // the selection, then the spoken sentence.
    for (const HighLightItem &item : std::as_const(m_userLabelHighlights))
        draw(item);
    if (m_movingHighlight)
        draw(*m_movingHighlight);
    if (m_speechItem)
        draw(*m_speechItem);
}

} // namespace ql
