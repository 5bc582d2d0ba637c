/*
 * Chooses file names whose base name is free as well, working from a set of names read from the
 * folder. Each name handed out joins the set, so a run of calls stays free of clashes before any
 * file is written; the disk is checked only for the name chosen.
 */
#include "LocalBooks/Import/UniqueName.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QUuid>

#include <climits>

namespace ql {

namespace {

QSet<QString> takenNames(const QString &folder)
{
    QSet<QString> names;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        // With "war.epub" in the folder both "war.epub" and "war" are taken, so "war.txt" becomes
        // "war1.txt".
        names << entry.fileName() << entry.completeBaseName();
    }
    return names;
}

} // namespace

QString isFilePathRepeat(const QString &path)
{
    const QFileInfo file(path);
    return FolderNames(file.path()).takeFreePath(file.fileName());
}

FolderNames::FolderNames(const QString &folder)
    : m_folder(folder)
    , m_taken(takenNames(folder))
{}

QString FolderNames::takeFreePath(const QString &fileName)
{
    QString path = freePath(fileName);
    const QFileInfo file(path);
    if (file.exists() || QFileInfo::exists(m_folder + '/' + file.completeBaseName())) {
        m_taken = takenNames(m_folder);
        path = freePath(fileName);
    }
    const QFileInfo taken(path);
    m_taken << taken.fileName() << taken.completeBaseName();
    return path;
}

QString FolderNames::freePath(const QString &fileName) const
{
    const QFileInfo file(fileName);
    const QString extension = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    // ".epub" has an empty base, which also passes the test below (0 dots in 0 characters) and
    // becomes "book".
    QString base = file.completeBaseName();
    // As the name of the book's folder, dots alone would mean some other folder.
    if (base.count('.') == base.size())
        base = "book";
    while (m_taken.contains(base) || m_taken.contains(base + extension))
        base += '1';
    // The limit is in bytes, not characters: 100 Chinese characters take 300 bytes in UTF-8.
    if ((base + extension).toUtf8().size() > NAME_MAX)
        base = QUuid::createUuid().toString(QUuid::Id128);
    return m_folder + '/' + base + extension;
}

} // namespace ql
