/*
 * Does the byte-level work under the tagged formats: inflating a single block, decoding its text,
 * and reading and writing whole files.
 */
#include "LocalBooks/Tagged/TaggedFormat.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

#define ZLIB_CONST
#include <zlib.h>

namespace ql::TaggedFormat {

std::optional<QByteArray> uncompressZippedData(QByteArrayView stream)
{
    constexpr int zlibOrGzipHeader = 32;

    QByteArray block(blockSize, Qt::Uninitialized);
    z_stream state{};
    state.next_in = reinterpret_cast<const Bytef *>(stream.data());
    state.avail_in = uInt(stream.size());
    state.next_out = reinterpret_cast<Bytef *>(block.data());
    state.avail_out = uInt(block.size());
    if (inflateInit2(&state, MAX_WBITS + zlibOrGzipHeader) != Z_OK)
        return std::nullopt;

    // The output is one block, so a stream that holds more cannot reach its end and gives nothing,
    // as does one that is cut off.
    const bool isWhole = inflate(&state, Z_FINISH) == Z_STREAM_END;
    // What zlib did not fill is cut away: with 12768 bytes left over, the text has 20000.
    block.chop(state.avail_out);
    inflateEnd(&state);
    return isWhole ? std::optional(block) : std::nullopt;
}

QString stringWithData(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    if (!text.isEmpty())
        qFromLittleEndian<char16_t>(bytes.data(), text.size(), text.data());
    return text;
}

bool hasVisibleText(QByteArrayView bytes)
{
    return std::ranges::any_of(stringWithData(bytes),
                               [](QChar unit) { return !unit.isSpace() && !unit.isNull(); });
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Until commit() the old file stays in place, so a short write leaves it as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size()
           && file.commit();
}

} // namespace ql::TaggedFormat
