/*
 * Describes comic archives to the rest of the reader: their extension, their traits, a record made
 * without parsing, and the controller that shows them.
 */
#include "LocalBooks/Comic/ComicFormat.h"

#include "Foundation/Books/ComicBook.h"
#include "LocalBooks/Comic/QLComicReaderController.h"

namespace ql {

LocalFormat comicFormat()
{
    return {.type = LocalBookType::Cbz,
            .extensions = {"cbz"},
            .traits = BookTrait::Image | BookTrait::FolderBesideFile,
            .makeRecord = unreadRecord<ComicBook>,
            .reader = ReaderControllerRegistry::factoryOf<QLComicReaderController>()};
}

} // namespace ql
