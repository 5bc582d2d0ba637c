/*
 * Describes QEB through the settings shared by tagged books: importing parses the file and then
 * inflates its text, and parseQeb() also serves as the fuzz entry.
 */
#include "LocalBooks/Qeb/QebFormat.h"

#include "LocalBooks/Qeb/QEBParser.h"
#include "LocalBooks/Qeb/QebFile.h"
#include "LocalBooks/Tagged/TaggedBookFormat.h"

namespace ql {

LocalFormat qebFormat()
{
    using QEBParser::parseredQebBookFromFilePath;
    return taggedBookFormat(
        LocalBookType::Qeb, "qeb",
        taggedRecord<QebBook, parseredQebBookFromFilePath, &QebBook::handleQebBookContent>,
        RecordRegistry::add<QebBook>, {"qeb", fuzzParser<parseQeb>});
}

} // namespace ql
