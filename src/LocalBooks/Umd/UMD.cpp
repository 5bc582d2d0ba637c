/*
 * Describes the fields of a UMD book's record and builds its chapter list from the table held in
 * them. The offsets, titles, chapter count and text length must be filled in before
 * handleUmdBookContent() runs, as it reads no file.
 */
#include "LocalBooks/Umd/UMD.h"

#include "Foundation/Record/Fields.h"
#include "LocalBooks/Text/LocalPureTextBook.h"

namespace ql {

const RecordType &UMD::staticRecordType()
{
    static const RecordType type = describeRecord<UMD>(
        "UMD", {
                   field<&UMD::contentId>("contentId"),
                   field<&UMD::header>("header"),
                   field<&UMD::title>("title"),
                   field<&UMD::author>("author"),
                   field<&UMD::year>("year"),
                   field<&UMD::month>("month"),
                   field<&UMD::day>("day"),
                   field<&UMD::gender>("gender"),
                   field<&UMD::publisher>("publisher"),
                   field<&UMD::vendor>("vendor"),
                   field<&UMD::contentLength>("contentLength"),
                   field<&UMD::offsets>("offsets"),
                   field<&UMD::chapterNumber>("chapterNumber"),
                   field<&UMD::chapterTitles>("chapterTitles"),
                   field<&UMD::fileSize>("fileSize"),
                   field<&UMD::umdType>("umdType"),
                   field<&UMD::m_importedFilePath>("importedFilePath").neverFromJson(),
               });
    return type;
}

void UMD::handleUmdBookContent()
{
    // Both lists must have the declared count. With a chapterNumber of 3, three offsets but two
    // titles, the list is emptied; needsChaptering() is then true, and the reader divides the text
    // by its titles instead.
    if (offsets.size() == chapterNumber && chapterTitles.size() == chapterNumber)
        setChaptersFromTable(*this, chapterTitles, offsets, contentLength);
    else
        chapters = {};
}

QString UMD::importedFilePath() const
{
    // The member holds the form that storablePath() gave, so it is converted when read.
    return getRelativePath(m_importedFilePath);
}

void UMD::setImportedFilePath(const QString &path)
{
    m_importedFilePath = storablePath(path);
}

} // namespace ql
