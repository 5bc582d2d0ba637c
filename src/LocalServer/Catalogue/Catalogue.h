#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <map>
#include <span>

namespace ql::server {

struct StoreChapter
{
    /// Its place in the book, from 1.
    qint64 number = 0;
    QString title;
    /// One paragraph to a line.
    QString text;
    /// In coins; zero for a free chapter.
    qint64 price = 0;
};

struct StoreBook
{
    qint64 id = 0;
    QString title;
    QString author;
    QString category;
    QString summary;
    QDateTime updated;
    bool isFinished = false;
    /// Members pay for it like everyone else.
    bool chargesVip = false;
    /// The last day on which its charged chapters are free to every reader; null for none.
    QDate freeUntil;
    /// The ids of a book that the operators' reading services serve in place of this server.
    QString woid, cwoid, cwochid, heid, cheid;

    bool isPartnerBook() const { return !woid.isEmpty() || !heid.isEmpty(); }

    /// What is listed and sold. A whole-read edition has one entry, which stands for its EPUB file.
    QList<StoreChapter> chapters;
    /// What the EPUB file of a whole-read edition holds; empty for any other book.
    QList<StoreChapter> epubChapters;

    bool isWholeRead() const { return !epubChapters.isEmpty(); }
    bool isCharged() const;
    bool isFreeOn(QDate day) const { return freeUntil.isValid() && day <= freeUntil; }

    /// The `vid` of a chapter, which is unique in the catalogue.
    qint64 chapterId(const StoreChapter &chapter) const;
    const StoreChapter *chapterWithId(qint64 chapterId) const;

    /// Up to `count` chapters from the numbered one on.
    std::span<const StoreChapter> run(qint64 firstNumber, qint64 count) const;
};

/// The store's books, read once from the .txt files of some folders and held in memory.
class Catalogue
{
public:
    explicit Catalogue(const QStringList &folders);

    const StoreBook *book(qint64 id) const;
    /// By id.
    QList<const StoreBook *> books() const;
    /// The books whose title, author or category holds the word; matching titles come first.
    QList<const StoreBook *> search(const QString &word) const;

private:
    std::map<qint64, StoreBook> m_books;
};

} // namespace ql::server
