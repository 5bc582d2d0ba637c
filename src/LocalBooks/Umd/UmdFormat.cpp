/*
 * Ties the UMD decoder, the step that adds chapters, the record type and the parser's fuzz entry
 * together into one format description.
 */
#include "LocalBooks/Umd/UmdFormat.h"

#include "LocalBooks/Tagged/TaggedBookFormat.h"
#include "LocalBooks/Umd/UMDDecoder.h"
#include "LocalBooks/Umd/UmdFile.h"

namespace ql {

LocalFormat umdFormat()
{
    return taggedBookFormat(LocalBookType::Umd, "umd",
                            taggedRecord<UMD, UMDDecoder::getUMDFile, &UMD::handleUmdBookContent>,
                            RecordRegistry::add<UMD>, {"umd", fuzzParser<parseUmd>});
}

} // namespace ql
