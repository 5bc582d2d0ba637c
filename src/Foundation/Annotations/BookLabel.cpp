/*
 * Describes a label's stored fields and compares two labels by content, leaving out the edit date
 * and the temporary mark.
 */
#include "Foundation/Annotations/BookLabel.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &BookLabel::staticRecordType()
{
    static const RecordType type = describeRecord<BookLabel>(
        "BookLabel", {
                         field<&BookLabel::bid>("bid"),
                         field<&BookLabel::chapterIndex>("chapterIndex"),
                         field<&BookLabel::range>("range"),
                         field<&BookLabel::labelContent>("labelContent"),
                         field<&BookLabel::labelColorType>("labelColorType"),
                         field<&BookLabel::editDate>("editDate"),
                         field<&BookLabel::isTemp>("isTemp"),
                     });
    return type;
}

bool BookLabel::isEqual(const BookLabel &other) const
{
    if (this == &other)
        return true;
    // Null and empty differ here: two empty notes match, while a null note on either side makes
    // the labels unequal, even if both are null. The identity test above is what lets a label
    // without a note equal itself.
    const bool hasSameNote = !labelContent.isNull() && !other.labelContent.isNull()
                             && labelContent == other.labelContent;
    return hasSameNote && bid == other.bid && chapterIndex == other.chapterIndex
           && range == other.range && labelColorType == other.labelColorType;
}

} // namespace ql
