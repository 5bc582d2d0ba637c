/*
 * Loads the book files of the given folders once, at construction, and then answers lookups by id,
 * lists and searches. The results are pointers into the catalogue's own map, so they must not
 * outlive it. Chapters are likewise found by arithmetic on ids and returned as views into their
 * book.
 */
#include "LocalServer/Catalogue/Catalogue.h"

#include "LocalServer/Catalogue/BookFile.h"

#include <QDir>

#include <algorithm>

namespace ql::server {

namespace {

// Chapter 3 of book 12 has the id 1200003. Ids stay distinct only while a book has fewer than
// 100,000 chapters.
constexpr qint64 chapterIdsPerBook = 100'000;

} // namespace

bool StoreBook::isCharged() const
{
    return std::ranges::any_of(chapters,
                               [](const StoreChapter &chapter) { return chapter.price > 0; });
}

qint64 StoreBook::chapterId(const StoreChapter &chapter) const
{
    return id * chapterIdsPerBook + chapter.number;
}

const StoreChapter *StoreBook::chapterWithId(qint64 chapterId) const
{
    if (chapterId / chapterIdsPerBook != id)
        return nullptr;
    // A remainder of 0 or one past the last chapter gives an empty run, and so a null result.
    const std::span<const StoreChapter> found = run(chapterId % chapterIdsPerBook, 1);
    return found.empty() ? nullptr : &found.front();
}

std::span<const StoreChapter> StoreBook::run(qint64 firstNumber, qint64 count) const
{
    if (firstNumber < 1 || firstNumber > chapters.size() || count < 1)
        return {};
    const qint64 first = firstNumber - 1;
    // Chapter numbers are positions counted from 1. In a book of 7 chapters, a run of 10 from
    // number 5 is cut to the 3 that are left.
    return {chapters.constData() + first, size_t(std::min<qint64>(count, chapters.size() - first))};
}

Catalogue::Catalogue(const QStringList &folders)
{
    for (const QString &folder : folders) {
        for (const QFileInfo &file : QDir(folder).entryInfoList({"*.txt"}, QDir::Files)) {
            for (const StoreBook &edition : readBookFile(file))
                m_books.insert_or_assign(edition.id, edition);
        }
    }
}

const StoreBook *Catalogue::book(qint64 id) const
{
    const auto found = m_books.find(id);
    return found == m_books.end() ? nullptr : &found->second;
}

QList<const StoreBook *> Catalogue::books() const
{
    QList<const StoreBook *> books;
    for (const auto &[id, book] : m_books)
        books.append(&book);
    return books;
}

QList<const StoreBook *> Catalogue::search(const QString &word) const
{
    const auto holdsWord = [key = word.trimmed()](const QString &text) {
        // The check for an empty key is needed because each text contains the empty string, and a
        // blank search would otherwise find all books.
        return !key.isEmpty() && text.contains(key, Qt::CaseInsensitive);
    };
    QList<const StoreBook *> byTitle;
    QList<const StoreBook *> others;
    for (const auto &[id, book] : m_books) {
        // The title is tested first, so a book that also matches by author or category is listed
        // once, among the title matches.
        if (holdsWord(book.title))
            byTitle.append(&book);
        else if (holdsWord(book.author) || holdsWord(book.category))
            others.append(&book);
    }
    return byTitle + others;
}

} // namespace ql::server
