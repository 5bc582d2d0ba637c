#pragma once

#include "Foundation/Record/BaseObject.h"

#include <QDateTime>

namespace ql {

/// A remembered page.
class BookMark : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The start of a page's text on one line, for the bookmark list. Empty for a blank page.
    static QString bookMarkBrifOfContent(const QString &pageText);

    QDateTime createdDate;
    QString bookId;
    qsizetype chapterIndex = 0;
    /// The page's first character, or the page's index in an image book.
    qsizetype subIndex = 0;
    QString chapterName;
    QString brief;
};

using BookMarkPtr = std::shared_ptr<BookMark>;

} // namespace ql
