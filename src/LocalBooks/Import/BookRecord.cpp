/*
 * Passes a file to the record maker of its type's format, and fails when there is no such format
 * or it has no maker.
 */
#include "LocalBooks/Import/BookRecord.h"

#include "LocalBooks/Formats/LocalFormats.h"

namespace ql {

Result<BookPtr> makeBookRecord(const QString &path, LocalBookType type)
{
    const LocalFormat *format = LocalFormats::ofType(type);
    if (!format || !format->makeRecord)
        return Failure{"Import: no format reads the file"};
    return format->makeRecord(path, type);
}

} // namespace ql
