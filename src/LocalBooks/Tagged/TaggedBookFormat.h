#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

#include <functional>
#include <type_traits>

namespace ql {

/// A format of tagged records around compressed text, as UMD and QEB are: converted at import into
/// text files beside the book, with records of its own, and then read as text.
LocalFormat taggedBookFormat(LocalBookType type, const QString &extension,
                             LocalFormat::RecordMaker makeRecord, void (*registerRecords)(),
                             FuzzEntry fuzzEntry);

/// The record of a tagged book: what `read` makes of the file, with the chapters that `prepare`
/// then makes of its tables. A `prepare` that gives a failure refuses the file.
template<typename Record, auto read, auto prepare>
Result<BookPtr> taggedRecord(const QString &path, LocalBookType)
{
    const Result<std::shared_ptr<Record>> book = read(path);
    if (!book)
        return book.failure();
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(prepare), Record &>>)
        std::invoke(prepare, **book);
    else if (const Status prepared = std::invoke(prepare, **book); !prepared)
        return prepared.failure();
    return BookPtr(*book);
}

} // namespace ql
