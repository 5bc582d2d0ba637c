/*
 * Builds UMD and QEB book files in memory from a title, chapters and an optional cover. Both
 * formats are a row of tagged records, so they share the helpers for short headers, data records
 * and the tables that pair the two; they differ in their opening bytes and in most record kinds.
 */
#include "LocalBooks/Support/TaggedBooks.h"

#include "Support/Archives.h"

#include <QStringEncoder>

namespace ql::test {

namespace {

constexpr qsizetype blockSize = 32768;
const QByteArray check = "CHEK";

QByteArray utf16(const QString &text)
{
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

QByteArray header(int kind, const QByteArray &data)
{
    // The length byte counts the whole record, five bytes besides the data: a 4-byte text length
    // gives 9. Data over 250 bytes would not fit.
    return '#' + littleEndian(kind, 2) + '\0' + char(5 + data.size()) + data;
}

QByteArray dataRecord(const QByteArray &payload)
{
    return '$' + check + littleEndian(9 + payload.size(), 4) + payload;
}

QByteArray table(int kind, const QByteArray &payload, const QByteArray &before = {})
{
    // The header and its data record carry the same check value, which ties them together.
    return header(kind, before + check) + dataRecord(payload);
}

QByteArray textLength(const TaggedBook &book)
{
    return littleEndian(utf16(book.chapterTexts.join("")).size(), 4);
}

QByteArray offsets(const TaggedBook &book)
{
    QByteArray entries;
    qsizetype offset = 0;
    for (const QString &text : book.chapterTexts) {
        entries += littleEndian(offset, 4);
        // Offsets count bytes of the joined UTF-16 text: chapters of 3 and 5 characters start at 0
        // and 6.
        offset += 2 * text.size();
    }
    return entries;
}

QByteArray titles(const TaggedBook &book)
{
    QByteArray entries;
    for (const QString &title : book.chapterTitles)
        entries += char(2 * title.size()) + utf16(title);
    return entries;
}

/// The text blocks with a licence key between them, and then their table.
QByteArray blocks(const TaggedBook &book)
{
    const QByteArray text = utf16(book.chapterTexts.join(""));
    QByteArray records;
    QByteArray checks;
    // Blocks are cut before compression: 70000 bytes give blocks of 32768, 32768 and 4464, and
    // three check values in the table.
    for (qsizetype at = 0; at < text.size(); at += blockSize) {
        records += dataRecord(zlibStream(text.mid(at, blockSize))) + header(241, QByteArray(16, 0));
        checks += check;
    }
    return records + table(129, checks);
}

QByteArray cover(int kind, const TaggedBook &book)
{
    return book.cover.isEmpty() ? QByteArray() : table(kind, book.cover, "\1");
}

} // namespace

QByteArray umdFile(const TaggedBook &book)
{
    return "\x89\x9B\x9A\xDE" + header(1, "\1\2\3") + header(2, utf16(book.title))
           + header(3, utf16(" 佚名 ")) + header(11, textLength(book)) + table(131, offsets(book))
           + table(132, titles(book)) + blocks(book) + cover(130, book) + table(135, "page", "\1\2")
           + header(12, "size");
}

QByteArray qebFile(const TaggedBook &book)
{
    return QByteArray("QEB").leftJustified(43, 0) + header(258, utf16(book.title))
           + header(259, utf16("佚名")) + header(264, utf16("某社")) + header(273, textLength(book))
           + table(387, offsets(book)) + table(388, titles(book)) + blocks(book) + cover(386, book);
}

} // namespace ql::test
