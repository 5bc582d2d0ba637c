#pragma once

#include <QSet>
#include <QString>

namespace ql {

/// The path itself when it is free, else the first free one with "1"s added to the base name.
/// A book owns the folder of its base name too, so a base name is free only when nothing in the
/// folder has it, whatever the extension.
QString isFilePathRepeat(const QString &path);

/// The names taken in one folder, read once, for choosing many free names there in turn, as an
/// archive of thousands of books does: reading the folder for each would cost the square of them.
class FolderNames
{
public:
    explicit FolderNames(const QString &folder);

    /// As isFilePathRepeat for the name in this folder. The name given counts as taken from then
    /// on; one that something else took meanwhile sends it to read the folder again.
    QString takeFreePath(const QString &fileName);

private:
    QString freePath(const QString &fileName) const;

    QString m_folder;
    QSet<QString> m_taken;
};

} // namespace ql
