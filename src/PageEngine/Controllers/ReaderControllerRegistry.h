#pragma once

#include "Foundation/Books/Book.h"

#include <functional>
#include <memory>
#include <optional>

namespace ql {

class QLBaseReaderController;

/// The sources that serve a book chapter by chapter, each read by a controller of its own.
enum class ReaderKind { Online, WoRead, HeRead };

/// Which model controller reads which book: a file's by its format, a book served chapter by
/// chapter by its source. The layers that own them add them at start.
namespace ReaderControllerRegistry {

using Factory = std::function<std::unique_ptr<QLBaseReaderController>(const BookPtr &)>;

/// The source that serves the book; nothing for a file, and for a book that no source has.
std::optional<ReaderKind> kindOf(const Book &book);

void add(LocalBookType format, Factory factory);
void add(ReaderKind kind, Factory factory);

/// For a controller that is constructed from the book.
template<typename Controller>
Factory factoryOf()
{
    return [](const BookPtr &book) { return std::make_unique<Controller>(book); };
}

template<typename Controller, typename Key>
void add(Key key)
{
    add(key, factoryOf<Controller>());
}

/// Null for a book that no reader can show.
std::unique_ptr<QLBaseReaderController> create(const BookPtr &book);

} // namespace ReaderControllerRegistry

} // namespace ql
