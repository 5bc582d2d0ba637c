#pragma once

#include <QDateTime>
#include <QList>

#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;

namespace ql {

struct KeyValueItem
{
    QString itemId;
    QByteArray itemObject;
    QDateTime createdTime;
};

/// Tables of keyed blobs in one SQLite file. Any thread may call; statements never overlap. What
/// a call has written survives the death of the process. A failed write is lost and a failed read
/// gives nothing, as does any use of a table name that is empty or holds a space.
class KeyValueStore
{
public:
    /// Data for a key; empty data deletes the key.
    struct Change
    {
        QString key;
        QByteArray data;
    };

    /// Opens the file of that name in Documents, creating it when it is missing.
    static std::unique_ptr<KeyValueStore> initDBWithName(const QString &fileName);
    ~KeyValueStore();
    Q_DISABLE_COPY_MOVE(KeyValueStore)

    bool createTableWithName(const QString &table);
    bool putDataObjectWithIdIntoTable(const QByteArray &data, const QString &key,
                                      const QString &table);
    bool deleteObjectByIdFromTable(const QString &key, const QString &table);

    /// Makes all of the changes or none.
    bool applyChanges(const QList<Change> &changes, const QString &table);

    std::optional<KeyValueItem> getDataItemByIdFromTable(const QString &key, const QString &table);

    /// Empty when the key has no data.
    QByteArray getDataObjectByIdFromTable(const QString &key, const QString &table);

private:
    explicit KeyValueStore(const QString &path);
    bool execute(const char *sql);
    bool apply(const Change &change, const QString &table);

    std::mutex m_mutex;
    sqlite3 *m_database = nullptr;
};

} // namespace ql
