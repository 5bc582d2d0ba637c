#include "Speech/QLSpeechTipVC.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Screen.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace ql {

namespace {

constexpr QColor shade(0, 0, 0, 0x99);
constexpr QColor bubble(0xFF, 0xFF, 0xFF);
/// From the right: the buttons of the bar after read-aloud stand to its right.
int centreOfSpeechButton(ReaderNavType buttons, int width)
{
    int after = 0;
    for (const ReaderNavButton later : {NavBookMark, NavMore}) {
        if (buttons.testFlag(later))
            ++after;
    }
    const int slot = MenuLook::navSlotSize.width();
    return width - MenuLook::navBarInset - after * slot - slot / 2;
}

} // namespace

QLSpeechTipVC::QLSpeechTipVC(QWidget *parent, ReaderNavType buttons)
    : QWidget(parent)
    , m_buttons(buttons)
{
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    new TapGesture(this, [this](QPointF) { deleteLater(); });
}

QLSpeechTipVC *QLSpeechTipVC::showSpeechTipInContainerWithNavType(Screen &container,
                                                                  ReaderNavType buttons)
{
    auto *tip = new QLSpeechTipVC(container.view(), buttons);
    tip->show();
    tip->raise();
    return tip;
}

bool QLSpeechTipVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void QLSpeechTipVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), shade);

    const int x = centreOfSpeechButton(m_buttons, width());
    const QString text = localized("点这里，让书读给你听");
    const QFont font = Look::font(15);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text) + 32;
    constexpr int barHeight = MenuLook::navBarHeight;
    const QRectF box(std::clamp(x - textWidth + 40, 12, width() - textWidth - 12), barHeight + 14,
                     textWidth, 44);

    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    QPolygonF arrow;
    arrow << QPointF(x - 8, box.top()) << QPointF(x, box.top() - 10) << QPointF(x + 8, box.top());
    path.addPolygon(arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubble);
    painter.drawPath(path.simplified());
    painter.setPen(Look::text);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);

    painter.setPen(QPen(Look::withAlpha(Qt::white, 0.9), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(x, barHeight / 2.0), 20, 20);
}

} // namespace ql
