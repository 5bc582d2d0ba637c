#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Files/LocalBookTypes.h"
#include "PageEngine/Controllers/ReaderControllerRegistry.h"
#include "Platform/Core/Result.h"

#include <QByteArrayView>

namespace ql {

/// A way into one of a format's parsers: any bytes must pass it without a crash, a hang or a
/// report from the sanitizers. The fuzzers and the test that replays their finds run it.
struct FuzzEntry
{
    const char *name;
    void (*run)(QByteArrayView data);
};

/// The record of a file that is first read when its book is opened.
template<typename Record = Book>
Result<BookPtr> unreadRecord(const QString &path, LocalBookType type)
{
    auto book = std::make_shared<Record>();
    book->localBookType = type;
    book->setLocalFilePath(path);
    return BookPtr(book);
}

/// Everything the program knows of one kind of book file. Each format's folder describes its own,
/// and LocalFormats.cpp lists them, one line a format.
struct LocalFormat
{
    /// Makes the record of a file in the import folder. Runs on the import's queue.
    using RecordMaker = Result<BookPtr> (*)(const QString &path, LocalBookType type);

    LocalBookType type = LocalBookType::Unknown;
    /// In lower case, without the dot.
    QStringList extensions;
    BookTraits traits;
    RecordMaker makeRecord = unreadRecord<>;
    /// Makes the record classes of the format known, for a format that has its own.
    void (*registerRecords)() = nullptr;
    /// Null for a format that no controller reads.
    ReaderControllerRegistry::Factory reader;
    /// What the user is told when the import refuses a file of the format.
    QString refusal = QStringLiteral("格式错误");
    QList<FuzzEntry> fuzzEntries;
};

/// The entry of a parser that takes the bytes as they are.
template<auto parse>
void fuzzParser(QByteArrayView data)
{
    (void)parse(data);
}

} // namespace ql
