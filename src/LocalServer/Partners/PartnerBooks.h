#pragma once

#include <QString>

#include <optional>

namespace ql::server {

/// A book that one of the two operators serves. Its chapters are made up from its number, so that
/// a book of any length costs nothing to hold.
struct PartnerBook
{
    QString id;
    QString title;
    QString author;
    int chapterCount = 0;
    /// Chapters up to this number are free.
    int freeChapters = 0;
    /// As the operator says it: for WoRead "1" by chapter and "2" whole; for HeRead "1" whole,
    /// "2" by chapter and "3" by subscription.
    QString chargeType;
    /// In yuan, as text.
    QString price;
    /// An operator's picture check before the book is bought.
    bool checksPicture = false;
    /// This chapter's text is empty.
    int emptyChapter = 0;
    /// The operator has withdrawn the book.
    bool isWithdrawn = false;

    bool isFree(int number) const { return number <= freeChapters; }
    QString chapterTitle(int number) const;
    /// One paragraph to an element.
    QStringList paragraphs(int number) const;
};

const PartnerBook *woReadBook(const QString &id);
const PartnerBook *heReadBook(const QString &id);

/// A HeRead chapter's id is the book's number and the chapter's, as the operator's are.
QString heReadChapterId(const PartnerBook &book, int number);
/// The chapter number of an id of the book; nothing for another book's.
std::optional<int> heReadChapterNumber(const PartnerBook &book, const QString &chapterId);

} // namespace ql::server
