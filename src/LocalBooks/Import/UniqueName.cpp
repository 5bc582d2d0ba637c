#include "LocalBooks/Import/UniqueName.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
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
        names << entry.fileName() << entry.completeBaseName();
    }
    return names;
}

} // namespace

QString isFilePathRepeat(const QString &path)
{
    const QFileInfo file(path);
    const QString extension = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    const QSet<QString> taken = takenNames(file.path());

    QString base = file.completeBaseName();
    // As the name of the book's folder, dots alone would mean some other folder.
    if (base.count('.') == base.size())
        base = "book";
    while (taken.contains(base) || taken.contains(base + extension))
        base += '1';
    if ((base + extension).toUtf8().size() > NAME_MAX)
        base = QUuid::createUuid().toString(QUuid::Id128);
    return file.path() + '/' + base + extension;
}

} // namespace ql
