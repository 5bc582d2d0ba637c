/*
 * Keeps one table of the web and office document types and answers from it both which format a
 * type has and whether a book needs a PDF. All of them open in the same reader controller; the
 * Shown value tells the two ways of display apart.
 */
#include "LocalBooks/Web/WebFormats.h"

#include "LocalBooks/Web/QLWebReaderController.h"

#include <algorithm>

namespace ql {

namespace {

enum class Shown { AsPage, AsPdf };

struct WebDocument
{
    LocalBookType type;
    const char *extension;
    Shown shown;
};

constexpr WebDocument documents[] = {
    {LocalBookType::Htm, "htm", Shown::AsPage},     {LocalBookType::Html, "html", Shown::AsPage},
    {LocalBookType::Xhtml, "xhtml", Shown::AsPage}, {LocalBookType::Doc, "doc", Shown::AsPdf},
    {LocalBookType::Docx, "docx", Shown::AsPdf},    {LocalBookType::Ppt, "ppt", Shown::AsPdf},
    {LocalBookType::Pptx, "pptx", Shown::AsPdf},    {LocalBookType::Xls, "xls", Shown::AsPdf},
    {LocalBookType::Xlsx, "xlsx", Shown::AsPdf},
};

// The pointer leads into the constant table, so it stays valid; null means that the type is not
// listed.
const WebDocument *documentOfType(LocalBookType type)
{
    const auto found = std::ranges::find(documents, type, &WebDocument::type);
    return found == std::end(documents) ? nullptr : found;
}

} // namespace

LocalFormat webDocumentFormat(LocalBookType type)
{
    const WebDocument *document = documentOfType(type);
    // A type outside the table gets an empty format.
    if (!document)
        return {};
    return {.type = type,
            .extensions = {QString::fromLatin1(document->extension)},
            .traits = BookTrait::Web,
            .reader = ReaderControllerRegistry::factoryOf<QLWebReaderController>()};
}

bool isOfficeDocument(const Book &book)
{
    const WebDocument *document = documentOfType(book.localBookType);
    return document && document->shown == Shown::AsPdf;
}

} // namespace ql
