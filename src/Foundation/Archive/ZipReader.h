#pragma once

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

namespace ql {

/// Reads single members of a ZIP archive without unpacking it. Opening reads the directory once;
/// a member is then found in constant time. Copies share the open file, and any thread may read.
class ZipReader
{
public:
    static constexpr qint64 defaultSizeLimit = 256 << 20;

    static Result<ZipReader> open(const QString &path);

    /// A reader of the same file with a read position of its own, so that two threads can read
    /// at once. It takes the directory from this one.
    Result<ZipReader> reopened() const;

    /// The regular files in archive order. These are the archive's own words: never use one as a
    /// path on disk.
    const QStringList &fileNames() const;
    bool contains(const QString &name) const;
    /// The size that the directory gives; 0 for an absent member.
    quint64 declaredSize(const QString &name) const;

    /// Fails for a member that is absent, encrypted, damaged or larger than the limit.
    Result<QByteArray> read(const QString &name, qint64 sizeLimit = defaultSizeLimit) const;

    /// Hands the member over piece by piece, until it ends or `receive` fails.
    Status stream(const QString &name, const std::function<Status(QByteArrayView)> &receive) const;

private:
    struct Archive;

    explicit ZipReader(std::shared_ptr<Archive> archive);

    std::shared_ptr<Archive> m_archive;
};

} // namespace ql
