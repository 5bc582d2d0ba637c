#pragma once

#include "Foundation/Books/Book.h"

#include <functional>
#include <memory>
#include <optional>

namespace ql {

class QLBaseReaderController;

enum class ReaderKind { PureText, Epub, Pdf, Comic, Chm, WebDocument, Online, WoRead, HeRead };

/// Which model controller reads which book. The layers that own them add them at start.
namespace ReaderControllerRegistry {

using Factory = std::function<std::unique_ptr<QLBaseReaderController>(const BookPtr &)>;

/// Nothing for a book that no reader can show.
std::optional<ReaderKind> kindOf(const Book &book);

void add(ReaderKind kind, Factory factory);

/// For a controller that is constructed from the book.
template<typename Controller>
void add(ReaderKind kind)
{
    add(kind, [](const BookPtr &book) { return std::make_unique<Controller>(book); });
}

std::unique_ptr<QLBaseReaderController> create(const BookPtr &book);

} // namespace ReaderControllerRegistry

} // namespace ql
