/*
 * Describes a book to be written as a UMD or QEB file; its cover may be empty.
 */
#pragma once

#include <QStringList>

namespace ql::test {

struct TaggedBook
{
    QString title;
    QStringList chapterTitles;
    QStringList chapterTexts;
    QByteArray cover;
};

QByteArray umdFile(const TaggedBook &book);
QByteArray qebFile(const TaggedBook &book);

} // namespace ql::test
