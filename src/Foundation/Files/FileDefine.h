#pragma once

#include <QString>

namespace ql {

/// The kind of file that a book is read from. The numbers are stored with the book. Each format
/// of LocalBooks describes its own, and Foundation learns of them through LocalBookTypes.
enum class LocalBookType {
    /// A file that no format reads. Never stored.
    Unknown = -1,
    Txt = 0,
    Pdf = 1,
    Epub = 2,
    Qeb = 3,
    Umd = 4,
    Chm = 5,
    Htm = 6,
    Html = 7,
    Xhtml = 8,
    Cbz = 9,
    Doc = 10,
    Docx = 11,
    Ppt = 12,
    Pptx = 13,
    Xls = 14,
    Xlsx = 15,
};

/// The file types and the folders below Library. Safe on any thread.
namespace FileDefine {

/// Takes a lower-case extension without its dot. Unknown for one that no format claims.
LocalBookType fileTypeWithExtension(QStringView extension);

QString quillaneLibraryDirectory();

/// Each of these is created when it is missing.
QString quillaneLocalBookDirectory();
QString quillaneLocalFileDirectory();
QString quillaneNetSourceFileDirectory();
QString quillaneBookContentDirectory();

} // namespace FileDefine

/// The form in which to store the path of a file in the home folder, so that getRelativePath()
/// finds the file again whatever its name is and wherever the home has moved.
QString storablePath(const QString &path);

/// The stored path, percent escapes removed, below the current home folder. Null for an empty
/// path and for one that would lead out of the home.
QString getRelativePath(const QString &storedPath);

/// `name` in `folder`. Null unless the name stays there: no "/", no NUL, neither "." nor "..".
QString childPath(const QString &folder, const QString &name);

/// The file name as it stands when the file system can hold it, else with the middle of its base
/// name cut out at characters, so that a name made on another system can still be stored and keeps
/// both its start and its end, such as a volume's number. The extension stays.
QString withinNameLimit(const QString &fileName);

/// Whether the path lies strictly below the folder, judged by the texts alone.
bool isInsideFolder(const QString &path, const QString &folder);

/// The path beside the file that has its name without the extension. Null when none is left.
QString pathWithoutExtension(const QString &path);

/// Takes the file or folder out of its place at once and deletes it in the background.
void discardPath(const QString &path);

} // namespace ql
