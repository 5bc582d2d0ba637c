#pragma once

#include "PageEngine/Containers/Curl/Pixels.h"

class QImage;

namespace ql {

enum class SheetBack { Paper, Dark };

/// The back side of a curled page, through which the print of its front shows faintly. By day it is
/// the page's paper, a little paler. At night it is a dark sheet that does not glare.
class ReaderPageBackViewController
{
public:
    ReaderPageBackViewController(const QImage &front, SheetBack kind);

    /// The back of a pixel of the front.
    QRgb behind(QRgb front) const { return Pixels::mix(front, m_color, m_opacity); }

private:
    // Not quite black, which would leave the sheet without an outline against a night page.
    QRgb m_color = qRgb(0x2A, 0x2B, 0x2F);
    uint m_opacity = Pixels::whole * 3 / 4;
};

} // namespace ql
