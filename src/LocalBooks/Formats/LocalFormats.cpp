/*
 * Gathers the book formats into one list and derives the rest from it: the lookup by type, the
 * extensions and the registration with the layers below. The list is built at the first call of
 * all() and then shared, so a format added there reaches the other functions without further
 * change.
 */
#include "LocalBooks/Formats/LocalFormats.h"

#include "LocalBooks/Chm/ChmFormat.h"
#include "LocalBooks/Comic/ComicFormat.h"
#include "LocalBooks/Epub/EpubFormat.h"
#include "LocalBooks/Pdf/PdfFormat.h"
#include "LocalBooks/Qeb/QebFormat.h"
#include "LocalBooks/Text/TextFormat.h"
#include "LocalBooks/Umd/UmdFormat.h"
#include "LocalBooks/Web/WebFormats.h"

#include <algorithm>

namespace ql::LocalFormats {

const QList<LocalFormat> &all()
{
    static const QList<LocalFormat> formats = {
        textFormat(),
        pdfFormat(),
        epubFormat(),
        qebFormat(),
        umdFormat(),
        chmFormat(),
        webDocumentFormat(LocalBookType::Htm),
        webDocumentFormat(LocalBookType::Html),
        webDocumentFormat(LocalBookType::Xhtml),
        comicFormat(),
        webDocumentFormat(LocalBookType::Doc),
        webDocumentFormat(LocalBookType::Docx),
        webDocumentFormat(LocalBookType::Ppt),
        webDocumentFormat(LocalBookType::Pptx),
        webDocumentFormat(LocalBookType::Xls),
        webDocumentFormat(LocalBookType::Xlsx),
    };
    return formats;
}

const LocalFormat *ofType(LocalBookType type)
{
    // Both calls of all() return the same list, so the iterators can be compared. The pointer
    // leads into that static list: the caller does not own it, and it outlives the call.
    const auto found = std::ranges::find(all(), type, &LocalFormat::type);
    return found == all().end() ? nullptr : &*found;
}

QStringList extensions()
{
    QStringList extensions;
    for (const LocalFormat &format : all())
        extensions += format.extensions;
    return extensions;
}

void registerAll()
{
    for (const LocalFormat &format : all()) {
        LocalBookTypes::add(format.type, format.extensions, format.traits);
        // Record classes and a reader are optional. A format with neither still has its type,
        // extensions and traits registered.
        if (format.registerRecords)
            format.registerRecords();
        if (format.reader)
            ReaderControllerRegistry::add(format.type, format.reader);
    }
}

} // namespace ql::LocalFormats
