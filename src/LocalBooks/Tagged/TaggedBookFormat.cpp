/*
 * Fills in a LocalFormat for one tagged format: the type, extension, record maker, registration
 * and fuzz entry come from the caller, while the traits and the plain text reader are the same for
 * each.
 */
#include "LocalBooks/Tagged/TaggedBookFormat.h"

#include "LocalBooks/Text/QLPureTextReaderController.h"

namespace ql {

LocalFormat taggedBookFormat(LocalBookType type, const QString &extension,
                             LocalFormat::RecordMaker makeRecord, void (*registerRecords)(),
                             FuzzEntry fuzzEntry)
{
    using enum BookTrait;
    return {.type = type,
            .extensions = {extension},
            .traits = Text | SplitFromOneText | FolderBesideFile,
            .makeRecord = makeRecord,
            .registerRecords = registerRecords,
            .reader = ReaderControllerRegistry::factoryOf<QLPureTextReaderController>(),
            .fuzzEntries = {fuzzEntry}};
}

} // namespace ql
