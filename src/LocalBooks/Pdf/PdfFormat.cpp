/*
 * Ties the pdf extension and the image trait to a factory for the reader controller.
 */
#include "LocalBooks/Pdf/PdfFormat.h"

#include "LocalBooks/Pdf/QLPdfReaderController.h"

namespace ql {

LocalFormat pdfFormat()
{
    return {.type = LocalBookType::Pdf,
            .extensions = {"pdf"},
            .traits = BookTrait::Image,
            .reader = ReaderControllerRegistry::factoryOf<QLPdfReaderController>()};
}

} // namespace ql
