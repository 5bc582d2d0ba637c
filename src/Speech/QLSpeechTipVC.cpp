/*
 * Draws a shade with a round hole over the container and watches events to learn when to resize,
 * repaint or go away. The widget takes no mouse input itself: filters on the parent, the button
 * and the application lead into eventFilter, which lets every event travel on. The button's place
 * is worked out afresh at each paint, so a plain update is enough to follow it.
 */
#include "Speech/QLSpeechTipVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace ql {

namespace {

constexpr QColor shade(0, 0, 0, 0x99);
constexpr QColor bubble(0xFF, 0xFF, 0xFF);
constexpr double ringRadius = 20;
constexpr int bubbleGap = 14;
constexpr int bubbleHeight = 44;
constexpr int bubbleMargin = 12;
constexpr int arrowSize = 8;

} // namespace

QLSpeechTipVC::QLSpeechTipVC(QWidget *parent, QWidget &button)
    : QWidget(parent)
    , m_button(&button)
{
    setGeometry(parent->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    parent->installEventFilter(this);
    button.installEventFilter(this);
    // A press goes to the widget under the pointer, so only the application sees every one.
    qApp->installEventFilter(this);
    // The parent owns the tip, but the button may be destroyed first, and then there is nothing
    // left to point at.
    connect(&button, &QObject::destroyed, this, &QObject::deleteLater);
}

bool QLSpeechTipVC::isPressInContainer(QObject *watched, const QEvent &event) const
{
    const bool isPress =
        event.type() == QEvent::MouseButtonPress || event.type() == QEvent::TouchBegin;
    // The application filter also sees objects that are not widgets; the cast makes those null and
    // they are passed over.
    auto *widget = qobject_cast<QWidget *>(watched);
    return isPress && widget && parentWidget()
           && (widget == parentWidget() || parentWidget()->isAncestorOf(widget));
}

QLSpeechTipVC *QLSpeechTipVC::showSpeechTipInContainerPointingAt(Screen &container, QWidget &button)
{
    auto *tip = new QLSpeechTipVC(container.view(), button);
    tip->show();
    tip->raise();
    return tip;
}

bool QLSpeechTipVC::eventFilter(QObject *watched, QEvent *event)
{
    if (isPressInContainer(watched, *event)) {
        // Gone from sight at once, but deleted from the event loop, as this object's own filter is
        // still running.
        hide();
        deleteLater();
        return false;
    }
    const bool isMoved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (watched == m_button && isMoved)
        update();
    return false;
}

void QLSpeechTipVC::paintEvent(QPaintEvent *)
{
    // The button can be gone while the tip still waits for its deferred deletion.
    if (!m_button)
        return;
    // The tip covers its parent from the same origin, so the parent's coordinates serve for
    // painting too.
    const QRect button(m_button->mapTo(parentWidget(), QPoint()), m_button->size());
    const QPointF centre = QRectF(button).center();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shaded;
    shaded.addRect(rect());
    QPainterPath hole;
    hole.addEllipse(centre, ringRadius, ringRadius);
    painter.fillPath(shaded.subtracted(hole), shade);

    const QString text = localized("点这里，让书读给你听");
    const QFont font = Look::font(15);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text) + 32;
    const int x = qRound(centre.x());
    // The bubble reaches 40 past the button's centre unless the margins push it back. With x =
    // 340, a width of 375 and a text width of 182, 198 is cut to 375 - 182 - 12 = 181. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const double left = std::clamp(x - textWidth + 40, bubbleMargin,
                                   std::max(bubbleMargin, width() - textWidth - bubbleMargin));
    const QRectF box(left, button.bottom() + bubbleGap, textWidth, bubbleHeight);

    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    QPolygonF arrow;
    // The point rises 10 above the bubble, which leaves 4 of the gap of 14 free below the button.
    arrow << QPointF(x - arrowSize, box.top()) << QPointF(x, box.top() - arrowSize - 2)
          << QPointF(x + arrowSize, box.top());
    path.addPolygon(arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubble);
    // Bubble and arrow are merged into one outline before filling.
    painter.drawPath(path.simplified());
    painter.setPen(Look::text);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);

    painter.setPen(QPen(Look::withAlpha(Qt::white, 0.9), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, ringRadius, ringRadius);
}

} // namespace ql
