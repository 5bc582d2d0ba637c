/*
 * Describes a bookmark's stored fields and makes the short text shown for it.
 */
#include "Foundation/Annotations/BookMark.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &BookMark::staticRecordType()
{
    static const RecordType type =
        describeRecord<BookMark>("BookMark", {
                                                 field<&BookMark::createdDate>("createdDate"),
                                                 field<&BookMark::bookId>("bookId"),
                                                 field<&BookMark::chapterIndex>("chapterIndex"),
                                                 field<&BookMark::subIndex>("subIndex"),
                                                 field<&BookMark::chapterName>("chapterName"),
                                                 field<&BookMark::brief>("brief"),
                                             });
    return type;
}

QString BookMark::bookMarkBrifOfContent(const QString &pageText)
{
    constexpr qsizetype briefLength = 60;
    QString brief = pageText.simplified().remove(QChar::ObjectReplacementCharacter);
    brief.truncate(briefLength);
    // The cut counts UTF-16 units, so it can split a character made of two. If one takes the 60th
    // and 61st units, its first half is dropped and 59 units stay.
    if (!brief.isEmpty() && brief.back().isHighSurrogate())
        brief.chop(1);
    // Removing image placeholders can leave a space at either end; a page of two images with a
    // space between them ends up empty.
    return brief.trimmed();
}

} // namespace ql
