#pragma once

#include "PageEngine/Containers/Curl/Fold.h"
#include "PageEngine/Containers/Curl/ReaderPageBackViewController.h"

class QImage;

namespace ql {

/// The two pictures are opaque, 32 bits deep and of one size.
struct CurlSheets
{
    const QImage &front;
    const ReaderPageBackViewController &back;
    const QImage &beneath;
};

/// Draws a folded sheet, lit and with its shadows, over the page beneath it. The fold is measured
/// in pixels. `frame` is given the pictures' size, and is best kept from one call to the next.
void renderCurl(QImage &frame, const CurlSheets &sheets, const Fold &fold);

} // namespace ql
