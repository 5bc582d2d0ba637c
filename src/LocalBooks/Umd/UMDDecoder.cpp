/*
 * Turns a parsed UMD file into files the reader can open and fills the book record to match.
 * getUMDFile() parses the bytes, picks one name stem for both outputs, and writes the text before
 * the cover, so a book whose text fails gets no cover written. The record's paths are set only
 * after the file they name is in place.
 */
#include "LocalBooks/Umd/UMDDecoder.h"

#include "Foundation/Text/Strings.h"
#include "LocalBooks/Tagged/TaggedFormat.h"
#include "LocalBooks/Umd/UmdFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace ql::UMDDecoder {

namespace {

using namespace TaggedFormat;

constexpr char byteOrderMark[] = "\xFF\xFE";
constexpr qsizetype smallestCover = 2;

// Changes U+2029 to a carriage return in place, two bytes at a time, so the length stays the same.
// The text has to start on a character boundary; an odd last byte is left alone.
void replaceParagraphSeparators(QByteArray &text)
{
    for (qsizetype at = 0; at + 1 < text.size(); at += 2) {
        if (qFromLittleEndian<char16_t>(text.constData() + at) == QChar::ParagraphSeparator)
            qToLittleEndian<char16_t>(u'\r', text.data() + at);
    }
}

/// Gives the text's length in UTF-16 units. One block at a time is in memory.
Result<qint64> writeText(const QList<QByteArrayView> &blocks, const QString &path)
{
    // QSaveFile puts the file in place at commit() only, so an early return, such as for a block
    // that fails to decompress, leaves no half-written text under this path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{"UMD: cannot write the text: " + file.errorString()};
    file.write(byteOrderMark);

    qint64 size = 0;
    bool hasText = false;
    for (const QByteArrayView block : blocks) {
        std::optional<QByteArray> text = uncompressZippedData(block);
        if (!text)
            return Failure{"failed to uncompress！"};
        replaceParagraphSeparators(*text);
        file.write(*text);
        size += text->size();
        hasText = hasText || hasVisibleText(*text);
    }

    if (!hasText)
        return Failure{"UMD: the file holds no text"};
    if (!file.commit())
        return Failure{"UMD: cannot write the text: " + file.errorString()};
    // Bytes to UTF-16 units, without the mark: 8,400 bytes give 4,200.
    return size / 2;
}

/// A book does without a cover that cannot be written.
void writeCover(UMD &book, QByteArrayView picture, const QString &path)
{
    if (!writeFile(path, picture)) {
        qWarning("error:图片失败写入");
        return;
    }
    qDebug("error:图片成功写入");
    book.setLocalFileCoverImagePath(path);
}

} // namespace

Result<UMDPtr> getUMDFile(const QString &path)
{
    // The views in the parse result point into these bytes, so they must live until the text and
    // the cover are written.
    const QByteArray data = readFile(path);
    const Result<UmdFile> file = parseUmd(data);
    if (!file)
        return file.failure();
    if (file->cover && file->cover->size() < smallestCover)
        return Failure{"error: coverImageData is null!"};

    UMD &book = *file->book;
    const QString folder = pathWithoutExtension(path);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return Failure{"UMD: cannot make the folder beside " + path};
    const QString stem = childPath(folder, md5(book.title + QFileInfo(path).fileName()));

    const Result<qint64> length = writeText(file->textBlocks, stem + ".txt");
    if (!length)
        return length.failure();
    // A stored length of 0 or above the real one is replaced: with 4,200 units written, 5,000
    // becomes 4,200, while 4,000 stays.
    if (book.contentLength == 0 || book.contentLength > *length)
        book.contentLength = *length;
    if (file->cover)
        writeCover(book, *file->cover, stem);

    book.localBookType = LocalBookType::Umd;
    book.bookName = book.title;
    book.setLocalFilePath(stem + ".txt");
    book.setImportedFilePath(path);
    return file->book;
}

} // namespace ql::UMDDecoder
