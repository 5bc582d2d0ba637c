#include "PageEngine/Controllers/ReaderControllerRegistry.h"

#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <map>

namespace ql::ReaderControllerRegistry {

namespace {

std::map<ReaderKind, Factory> &factories()
{
    static std::map<ReaderKind, Factory> registered;
    return registered;
}

std::optional<ReaderKind> kindOfOnlineText(BookSourceType source)
{
    switch (source) {
    case BookSourceType::ContentServer:
        return ReaderKind::Online;
    case BookSourceType::WoRead:
        return ReaderKind::WoRead;
    case BookSourceType::HeRead:
        return ReaderKind::HeRead;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<ReaderKind> kindOf(const Book &book)
{
    using enum LocalBookType;
    switch (book.localBookType) {
    case Txt:
        return book.isLocalFile ? ReaderKind::PureText : kindOfOnlineText(book.bookSource);
    case Qeb:
    case Umd:
        return ReaderKind::PureText;
    case Pdf:
        return ReaderKind::Pdf;
    case Epub:
        return ReaderKind::Epub;
    case Chm:
        return ReaderKind::Chm;
    case Cbz:
        return ReaderKind::Comic;
    case Htm:
    case Html:
    case Xhtml:
    case Doc:
    case Docx:
    case Ppt:
    case Pptx:
    case Xls:
    case Xlsx:
        return ReaderKind::WebDocument;
    }
    return std::nullopt;
}

void add(ReaderKind kind, Factory factory)
{
    factories()[kind] = std::move(factory);
}

std::unique_ptr<QLBaseReaderController> create(const BookPtr &book)
{
    const std::optional<ReaderKind> kind = book ? kindOf(*book) : std::nullopt;
    const auto factory = kind ? factories().find(*kind) : factories().end();
    return factory == factories().end() ? nullptr : factory->second(book);
}

} // namespace ql::ReaderControllerRegistry
