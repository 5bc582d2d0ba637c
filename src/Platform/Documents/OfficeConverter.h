#pragma once

#include "Platform/Core/Result.h"

#include <QObject>

#include <functional>

namespace ql::OfficeConverter {

/// Whether LibreOffice is installed, so that office documents can be shown at all.
bool isAvailable();

/// Makes a PDF of an office document with LibreOffice, once: the result is kept in the caches
/// folder for as long as the document keeps its size and time. LibreOffice runs headless with a
/// profile of its own and at most two minutes, one document at a time. The document is read as
/// the office kind that its content holds, whatever its name, else as the one that its extension
/// names, and never as plain text. Blocks; for a worker.
Result<QString> convertToPdf(const QString &document);

/// Does the same on a worker and hands the PDF's path to `done` on the main thread, unless
/// `receiver` is gone by then.
void convertInBackground(const QString &document, const QObject *receiver,
                         std::function<void(Result<QString>)> done);

} // namespace ql::OfficeConverter
