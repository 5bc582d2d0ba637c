#pragma once

#include <QColor>
#include <QSize>
#include <QString>

namespace ql::test {

/// Writes a PDF whose pages, sized in points, have their upper left quarter filled with
/// pdfPageColor(). Returns its path.
QString writePdf(const QString &path, QSize pageSize, int pageCount);
QColor pdfPageColor(int page);

} // namespace ql::test
