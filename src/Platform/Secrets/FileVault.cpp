/*
 * Keeps secrets as one JSON object in a file, loaded afresh for each call and written back whole
 * after a change. Nothing is cached, so callers must not let two changes overlap, or the later
 * save would drop the earlier one.
 */
#include "Platform/Secrets/FileVault.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ql {

FileVault::FileVault(QString path)
    : m_path(std::move(path))
{}

Result<QString> FileVault::read(const QString &key)
{
    const Result<QJsonObject> items = load();
    if (!items)
        return items.failure();
    // A key that is not there gives a null text, which means no such item.
    return items->value(key).toString();
}

Status FileVault::write(const QString &key, const QString &secret)
{
    Result<QJsonObject> items = load();
    if (!items)
        return items.failure();
    items->insert(key, secret);
    return store(*items);
}

Status FileVault::remove(const QString &key)
{
    Result<QJsonObject> items = load();
    if (!items)
        return items.failure();
    if (items->take(key).isUndefined())
        return success;
    return store(*items);
}

Result<QJsonObject> FileVault::load() const
{
    QFile file(m_path);
    if (!file.exists())
        return QJsonObject();
    if (!file.open(QFile::ReadOnly))
        return Failure{file.errorString()};
    // A damaged file counts as empty, or nobody could ever stay signed in again.
    return QJsonDocument::fromJson(file.readAll()).object();
}

Status FileVault::store(const QJsonObject &items) const
{
    QSaveFile file(m_path);
    // The permissions are narrowed before any secret is written.
    if (!file.open(QFile::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return Failure{file.errorString()};
    // A failed write shows up in commit(), which then leaves the old file in place.
    file.write(QJsonDocument(items).toJson());
    if (!file.commit())
        return Failure{file.errorString()};
    return success;
}

} // namespace ql
