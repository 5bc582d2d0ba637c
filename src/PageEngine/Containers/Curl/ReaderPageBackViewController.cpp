/*
 * Chooses the colour and opacity laid over the front's print, judging the paper by one pixel; a
 * dark back keeps the defaults.
 */
#include "PageEngine/Containers/Curl/ReaderPageBackViewController.h"

#include <QImage>

namespace ql {

ReaderPageBackViewController::ReaderPageBackViewController(const QImage &front, SheetBack kind)
{
    if (kind == SheetBack::Dark)
        return;
    // Nothing is printed in the left margin.
    const QRgb paper = front.pixel(front.width() / 50, front.height() / 2);
    // White paper gives 255 / 8 + 8 = 39 of 256.
    const uint paler = uint(qGray(paper)) / 8 + 8;
    m_color = Pixels::mix(paper, qRgb(255, 255, 255), paler);
    m_opacity = Pixels::whole * 7 / 8;
}

} // namespace ql
