/*
 * Turns one text file into store books: the opening "key: value" lines become the book's fields,
 * and the rest is split into chapters at heading lines. Prices are set once the chapters exist,
 * and the whole-read edition is copied from the finished book, so it takes over the priced
 * chapters. A file that gives no chapters or fails to decode is left out with a warning.
 */
#include "LocalServer/Catalogue/BookFile.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

namespace ql::server {

namespace {

using Header = QHash<QString, QString>;

/// Removes the "key: value" lines that open the file.
Header takeHeader(QStringList &lines)
{
    // Keys are lowercase letters and hyphens. The first line of another form, a blank one
    // included, ends the header, so a blank line keeps a text that opens with such a line out of
    // it. When a key comes twice, the last value wins.
    static const QRegularExpression entry(R"(^([a-z-]+):\s*(.*)$)");
    Header header;
    while (!lines.isEmpty()) {
        const QRegularExpressionMatch match = entry.match(lines.first());
        if (!match.hasMatch())
            break;
        header.insert(match.captured(1), match.captured(2).trimmed());
        lines.removeFirst();
    }
    return header;
}

bool isHeading(const QString &line)
{
    // At most 40 characters may follow the chapter word, and none may be a full stop, so a
    // sentence that merely begins with 第三章 and ends in 。 stays text.
    static const QRegularExpression heading(
        "^第[0-9零〇一二两三四五六七八九十百千万]+[章回节][^。]{0,40}$");
    return line.contains(heading);
}

QList<StoreChapter> splitIntoChapters(const QStringList &lines, const QString &bookTitle)
{
    QList<StoreChapter> chapters;
    QString title = bookTitle;
    bool isNewChapter = true;
    for (const QString &untrimmed : lines) {
        const QString line = untrimmed.trimmed();
        if (isHeading(line)) {
            title = line;
            isNewChapter = true;
        } else if (!line.isEmpty()) {
            // A chapter is added only when its first line of text arrives, so a heading followed
            // directly by another heading leaves no empty chapter. Text before the first heading
            // goes under the book's title. The flag starts true, so last() always has a chapter to
            // add to.
            if (std::exchange(isNewChapter, false))
                chapters.append({.number = chapters.size() + 1, .title = title});
            chapters.last().text += line + '\n';
        }
    }
    return chapters;
}

/// The same for the same name, and clear of the small numbers that headers give.
qint64 idFromName(const QString &name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    // The results lie from 1,000,000 to 1,000,999,999. Renaming a file that gives no id of its own
    // therefore changes the book's id.
    return 1'000'000 + qFromBigEndian<quint32>(hash.constData()) % 1'000'000'000;
}

qint64 count(const Header &header, const QString &key)
{
    // A missing, malformed or negative value counts as 0, which callers treat as not given.
    return std::max(0, header.value(key).toInt());
}

StoreBook wholeReadEdition(StoreBook book, const Header &header)
{
    book.id = count(header, "epub-id");
    book.title += "（典藏版）";
    book.chargesVip = true;
    // The title is extended before this line, so the single chapter for sale carries the new
    // title. The exchange moves the real chapters into epubChapters and leaves that one chapter,
    // at the edition's price, in their place.
    book.epubChapters = std::exchange(
        book.chapters, {{.number = 1, .title = book.title, .price = count(header, "epub-price")}});
    return book;
}

} // namespace

QList<StoreBook> readBookFile(const QFileInfo &file)
{
    QFile source(file.filePath());
    QStringDecoder decode(QStringDecoder::Utf8);
    // An unreadable file becomes empty text, has no chapters, and so meets the same check as a
    // file without text.
    const QString content = source.open(QFile::ReadOnly) ? decode(source.readAll()) : QString();
    QStringList lines = content.split('\n');
    const Header header = takeHeader(lines);

    const qint64 id = count(header, "id");
    const QDateTime updated = QDateTime::fromString(header.value("updated"), Qt::ISODate);
    // A book counts as finished unless the header says "no", but charges VIP readers only if it
    // says "yes".
    StoreBook book{.id = id > 0 ? id : idFromName(file.fileName()),
                   .title = header.value("title", file.completeBaseName()),
                   .author = header.value("author", "佚名"),
                   .category = header.value("category", "其他"),
                   .summary = header.value("summary"),
                   .updated = updated.isValid() ? updated : file.lastModified(),
                   .isFinished = header.value("finished") != "no",
                   .chargesVip = header.value("charges-vip") == "yes",
                   .freeUntil = QDate::fromString(header.value("free-until"), Qt::ISODate),
                   .woid = header.value("woid"),
                   .cwoid = header.value("cwoid"),
                   .cwochid = header.value("cwochid"),
                   .heid = header.value("heid"),
                   .cheid = header.value("cheid")};
    book.chapters = splitIntoChapters(lines, book.title);
    if (decode.hasError() || book.chapters.isEmpty()) {
        qWarning() << "The catalogue leaves out" << file.filePath() << "as it holds no UTF-8 text";
        return {};
    }

    // With free set to 2, the price goes to chapters 3 onwards. If free is at least the number of
    // chapters, none is priced here.
    for (qsizetype index = count(header, "free"); index < book.chapters.size(); ++index)
        book.chapters[index].price = count(header, "price");

    if (count(header, "epub-id") > 0)
        return {book, wholeReadEdition(book, header)};
    return {book};
}

} // namespace ql::server
