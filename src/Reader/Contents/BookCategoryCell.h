#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace ql {

class Book;

/// What the contents and the search call a chapter that the book leaves untitled, as many an
/// EPUB's cover and front matter: its place in the book.
QString nameOfUntitledChapter(qsizetype chapterIndex);

/// A row of the contents: a chapter, or a selection of them. Its texts are not localized yet.
struct BookCategoryCell
{
    static constexpr int height = 41;
    static constexpr QColor background{0xFA, 0xFA, 0xFA};
    static constexpr QColor textColor{0x99, 0x99, 0x99};

    static BookCategoryCell forChapter(const Book &book, qsizetype row);

    void paint(QPainter &painter, const QRect &rect) const;

    QString title;
    bool isCurrent = false;
    /// Whether an online chapter is free or paid for.
    QString mark;
    QColor markColor = textColor;
};

} // namespace ql
