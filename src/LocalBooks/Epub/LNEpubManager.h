#pragma once

#include "LocalBooks/Epub/LNEpubBook.h"
#include "Platform/Core/Result.h"

namespace ql {

/// Unpacks an EPUB file into a folder beside it and makes its chapter list. The operations block
/// and run on the caller's thread; one that fails says why and leaves no folder behind. Folder
/// paths end in "/".
class LNEpubManager
{
public:
    enum class Original { Keep, Remove };

    static LNEpubManager &defaultManager();

    Result<std::shared_ptr<LNEpubBook>>
    generateLocalEpubBookWithFilePath(const QString &path) const;

    /// For a book downloaded whole, as the file of its first chapter: replaces the chapters by the
    /// EPUB's own. On failure the book stays as it was.
    bool parserOnlineEpubBookWithBook(LNEpubBook &book) const;

    /// Null for a file that is missing or holds no markup.
    static QString epubBookChapterHtmlContentWithFilePath(const QString &path);

    static QString localEpubFileDir(const QString &archivePath);
    static QString onlineEpubFileDir(const QString &archivePath);

    /// The first of "book/", "book1/", "book11/" and so on that does not exist.
    static QString isFilePathRepeat(const QString &folder);

    static Status unzipEpubFileWithFilePathToNewPathRemoveOrign(const QString &archivePath,
                                                                const QString &folder,
                                                                Original original);

    /// The path of the package document that the container names, in the book.
    static Result<QString> parseManifestFile(const QString &folder);

    /// A new book with the package's name, cover and chapters.
    Result<std::shared_ptr<LNEpubBook>> parseOPFAndEpubFilePathBook(const QString &packagePath,
                                                                    const QString &folder) const;

    /// Given to every chapter made.
    ChapterLockType lockType = ChapterLockType::None;

private:
    Result<std::shared_ptr<LNEpubBook>> unpackAndRead(const QString &archivePath,
                                                      const QString &folder) const;
};

} // namespace ql
