#pragma once

#include <QString>

namespace ql {

/// A folder inside an unpacked EPUB, from which the book's references are resolved. No reference
/// leads out of the book.
class EpubLocation
{
public:
    /// Nowhere: every reference is missing.
    EpubLocation() = default;

    static EpubLocation ofBookFolder(const QString &bookFolder);

    /// The given folder, in the book whose container document lies nearest above it.
    static EpubLocation ofFolder(const QString &folder);

    /// The folder of a file that resolve() gave.
    EpubLocation beside(const QString &filePath) const;

    const QString &folder() const { return m_folder; }

    /// The clean absolute path that an href names, less its fragment, whether or not the file is
    /// there. Empty for an address with a scheme and for a path outside the book.
    QString resolve(const QString &href) const;

    /// The same, but empty unless there is such a file, in whatever letter case.
    QString existingFile(const QString &href) const;

private:
    QString m_bookFolder;
    QString m_folder;
};

bool hasUrlScheme(const QString &address);

/// The path as it exists on disk when letter case is ignored, else the given path.
QString vaildedFilePathFromFilePath(const QString &path);

} // namespace ql
