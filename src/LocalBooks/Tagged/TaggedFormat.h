#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// What UMD and QEB files share: tagged records around blocks of compressed UTF-16 text.
namespace ql::TaggedFormat {

/// A header record: tag, kind (2 bytes), flag, length of the whole record (1 byte), data.
inline constexpr quint8 headerTag = '#';
inline constexpr qint64 headerPrefixSize = 5;

/// A data record: tag, check (4 bytes), length of the whole record (4 bytes), payload.
inline constexpr quint8 dataTag = '$';
inline constexpr qint64 dataPrefixSize = 9;

/// The most text that one block holds, in bytes.
inline constexpr qint64 blockSize = 0x8000;

/// 256 MiB of text, ten times the longest novel. It keeps a small file from filling the disk.
inline constexpr qsizetype mostBlocks = 8192;

/// Inflates a zlib or gzip stream; nothing when it is damaged or holds more than a block.
std::optional<QByteArray> uncompressZippedData(QByteArrayView stream);

/// Decodes UTF-16LE. An odd last byte is left out.
QString stringWithData(QByteArrayView bytes);

/// Whether the UTF-16LE text holds anything but white space and padding.
bool hasVisibleText(QByteArrayView bytes);

/// Empty when the file cannot be read.
QByteArray readFile(const QString &path);

/// Replaces the file in one step.
[[nodiscard]] bool writeFile(const QString &path, QByteArrayView bytes);

} // namespace ql::TaggedFormat
