/*
 * Draws a one-time picture of the tap zones over the reader, with a blinking hand in the middle,
 * and removes itself at the first tap or key. The static function checks and sets the stored flag
 * and hands the tip to its container. Loading prepares the hand and its animation, appearing
 * starts the blinking, and dismissal stops it and fades the whole tip out before the parent
 * removes it.
 */
#include "Reader/Host/QLReaderTipVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"

#include <QLabel>
#include <QPainter>

#include <utility>

namespace ql {

namespace {

constexpr QColor shade(0x10, 0x10, 0x12, 0xD8);
constexpr QColor menuZoneFill(0xFF, 0xFF, 0xFF, 0x1C);
constexpr QColor borderLine(0xFF, 0xFF, 0xFF, 0x70);
constexpr int pictureSize = 36;
constexpr int blinkMs = 2000;
constexpr int fadeMs = 300;

/// A zone has a picture just above its middle, and a caption just below.
QRect pictureRect(const QRect &zone)
{
    // For a zone centred at (60, 300) the picture starts at (42, 264) and ends just above the
    // centre line; the caption's line starts at y 308.
    return {zone.center() - QPoint(pictureSize / 2, pictureSize), QSize(pictureSize, pictureSize)};
}

void drawCaption(QPainter &painter, const QRect &zone, const QString &caption)
{
    const QRect line(zone.left(), zone.center().y() + 8, zone.width(), 24);
    Look::drawElidedText(painter, line, localized(caption), Look::font(15), Qt::white,
                         Qt::AlignHCenter);
}

} // namespace

QLReaderTipVC::QLReaderTipVC()
{
    setBackgroundColor(Qt::transparent);
}

QLReaderTipVC *QLReaderTipVC::showReaderTipInContainer(Screen &container)
{
    if (UserDefaults::contains(kIsFirstEnterReader))
        return nullptr;
    // Stored before the tip is seen, so it does not come again even if the app ends while it is
    // up.
    UserDefaults::setValue(kIsFirstEnterReader, true);

    auto *tip = new QLReaderTipVC;
    container.addChildScreen(tip);
    return tip;
}

void QLReaderTipVC::viewDidLoad()
{
    auto *hand = new QLabel(view());
    hand->setPixmap(Images::named("reader_tip_hand", {pictureSize, pictureSize}, Qt::white));
    m_handImgView = hand;
    new TapGesture(view(), [this](QPointF) { handleTapGestureForFirstEnterReaderTip(); });

    // The hand is gone after one second and back after two. Starting and ending at full opacity
    // lets the endless loop run without a jump.
    m_blink.setKeyValues({{0, 1.0}, {0.5, 0.0}, {1, 1.0}});
    m_blink.setDuration(blinkMs);
    m_blink.setLoopCount(-1);
    connect(&m_blink, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &opacity) { setOpacity(m_handImgView, opacity.toDouble()); });
    QLBaseViewController::viewDidLoad();
}

void QLReaderTipVC::viewDidAppear()
{
    m_blink.start();
}

void QLReaderTipVC::viewDidLayoutSubviews()
{
    m_handImgView->setGeometry(pictureRect(rect()));
}

void QLReaderTipVC::paintEvent(QPaintEvent *)
{
    // The middle takes the pixels that the division leaves over: at width 400 the sides are 133
    // wide and the middle is 134.
    const int third = width() / 3;
    const QRect left(0, 0, third, height());
    const QRect right(width() - third, 0, third, height());
    const QRect middle(third, height() / 3, width() - 2 * third, height() / 3);

    QPainter painter(this);
    painter.fillRect(rect(), shade);
    painter.fillRect(middle, menuZoneFill);
    painter.setPen(QPen(borderLine, 1, Qt::DashLine));
    painter.drawRect(middle);
    // The border between the two turning zones: down from the top at the right third, across at a
    // quarter of the height, then down to the menu zone. The line below carries it on to the
    // bottom.
    painter.drawPolyline(QPolygon({{right.left(), 0},
                                   {right.left(), height() / 4},
                                   {third, height() / 4},
                                   middle.topLeft()}));
    painter.drawLine(middle.bottomLeft(), QPoint(third, height()));

    Images::draw(painter, pictureRect(left), "reader_main_previous", Qt::white);
    Images::draw(painter, pictureRect(right), "reader_main_next", Qt::white);
    drawCaption(painter, left, "上一页");
    drawCaption(painter, middle, "点击打开菜单");
    drawCaption(painter, right, "下一页");
}

void QLReaderTipVC::handleTapGestureForFirstEnterReaderTip()
{
    // Only the first call starts the fade. A second one would start another, and with it a second
    // removal.
    if (std::exchange(m_isFading, true))
        return;
    m_blink.stop();
    // The blink may have stopped while the hand was invisible; it is shown in full so that it
    // fades with the rest.
    setOpacity(m_handImgView, 1);
    fadeTo(this, 0, fadeMs, [this] { parentScreen()->removeChildScreen(this); });
}

} // namespace ql
