#pragma once

#include "Foundation/Record/BaseObject.h"
#include "Platform/Core/TextRange.h"

#include <QDateTime>
#include <optional>

namespace ql {

/// A highlight over a chapter's plain text, with an optional note.
class BookLabel : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// Two labels without a note are equal only when they are the same object.
    bool isEqual(const BookLabel &other) const;

    std::optional<qint64> bid;
    qsizetype chapterIndex = 0;
    TextRange range;
    /// The note.
    QString labelContent;
    /// Below BookLabelColor::typeCount.
    int labelColorType = 0;
    QDateTime editDate;
    /// Made from a selection and not confirmed yet.
    bool isTemp = false;
};

using BookLabelPtr = std::shared_ptr<BookLabel>;

} // namespace ql
