#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"

namespace ql {

class ScaledBookPageVC;

/// What the PDF and comic readers share: pages that are pictures, side by side and zoomable, where
/// a position or a bookmark is a page index.
class PictureReaderController : public QLBaseReaderController
{
public:
    using QLBaseReaderController::QLBaseReaderController;

    QString rcPageContent() const override { return {}; }
    std::optional<qsizetype> rcSubIndex() const override;

    /// At most one.
    QList<BookMarkPtr> rcBookMarksInThisPage() const override;

    ReaderMenuType rcReaderMenuType() const override { return ReaderMenuType::Picture; }
    ReaderNavType rcReaderNavType() const override;
    TurnPageAnimation rcTurnPageAnimation() const override { return TurnPageAnimation::Scroll; }

protected:
    /// Makes it an error page that says why there is nothing to see. It has no position, so the
    /// saved one survives.
    static void showFormatError(ScaledBookPageVC &page);
};

} // namespace ql
