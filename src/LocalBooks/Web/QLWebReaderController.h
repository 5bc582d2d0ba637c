#pragma once

#include "LocalBooks/Web/WebReaderVC.h"
#include "PageEngine/Controllers/SinglePageReaderController.h"

#include <QPointer>

namespace ql {

/// Reads an HTML book or an office document as one page that scrolls, in the no-animation
/// container. It keeps no position: the book opens at its top.
class QLWebReaderController : public SinglePageReaderController
{
public:
    using SinglePageReaderController::SinglePageReaderController;

    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>) override;

    ReaderMenuType rcReaderMenuType() const override { return ReaderMenuType::WebDocument; }

    /// Null before the reader is entered.
    WebReaderVC *webReader() const { return m_webReader; }

private:
    QPointer<WebReaderVC> m_webReader;
};

} // namespace ql
