/*
 * Paints a PDF page by page, with a colour computed from each page's index.
 */
#include "Support/Pdf.h"

#include "Support/Files.h"

#include <QPainter>
#include <QPdfWriter>

namespace ql::test {

QString writePdf(const QString &path, QSize pageSize, int pageCount)
{
    QPdfWriter writer(writeFile(path, {}));
    // At 72 dots per inch a painter unit is one point, the unit of pageSize.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(pageSize, {}, QPageSize::ExactMatch));
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect({}, pageSize / 2), pdfPageColor(page));
    }
    return path;
}

QColor pdfPageColor(int page)
{
    // Red runs 0, 51, 102, 153, 204 and is 0 again at page 5.
    return {page * 51 % 255, 0, 255};
}

} // namespace ql::test
