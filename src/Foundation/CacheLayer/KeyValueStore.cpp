#include "Foundation/CacheLayer/KeyValueStore.h"

#include "Platform/Core/Clock.h"
#include "Platform/Core/Home.h"

#include <sqlite3.h>

#include <algorithm>

namespace ql {

namespace {

/// How long to wait for another process that has the same home open.
constexpr int busyTimeoutMs = 5000;

/// One statement on one table, whose quoted name takes the place of %1. A statement that could
/// not be prepared fails every step.
class Statement
{
public:
    Statement(sqlite3 *database, const char *sql, QString table)
    {
        if (table.isEmpty() || table.contains(' ') || table.contains(QChar::Null))
            return;
        const QByteArray text = QString(sql).arg('"' + table.replace('"', "\"\"") + '"').toUtf8();
        sqlite3_prepare_v2(database, text.constData(), -1, &m_statement, nullptr);
    }

    ~Statement() { sqlite3_finalize(m_statement); }
    Q_DISABLE_COPY_MOVE(Statement)

    Statement &bind(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text64(m_statement, ++m_bound, utf8.constData(),
                            static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        return *this;
    }

    /// The data must outlive the statement's run.
    Statement &bind(const QByteArray &data)
    {
        sqlite3_bind_blob64(m_statement, ++m_bound, data.constData(),
                            static_cast<sqlite3_uint64>(data.size()), SQLITE_STATIC);
        return *this;
    }

    Statement &bind(const QDateTime &date)
    {
        sqlite3_bind_double(m_statement, ++m_bound,
                            static_cast<double>(date.toMSecsSinceEpoch()) / 1000);
        return *this;
    }

    bool run() { return sqlite3_step(m_statement) == SQLITE_DONE; }

    /// Makes it ready to run again with new values.
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_bound = 0;
    }
    bool nextRow() { return sqlite3_step(m_statement) == SQLITE_ROW; }

    QByteArray data(int column) const
    {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return {bytes, sqlite3_column_bytes(m_statement, column)};
    }

    QDateTime date(int column) const
    {
        return QDateTime::fromMSecsSinceEpoch(
            qRound64(sqlite3_column_double(m_statement, column) * 1000), Qt::UTC);
    }

private:
    sqlite3_stmt *m_statement = nullptr;
    int m_bound = 0;
};

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::initDBWithName(const QString &fileName)
{
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(Home::documents() + '/' + fileName));
}

KeyValueStore::KeyValueStore(const QString &path)
{
    if (sqlite3_open(path.toUtf8().constData(), &m_database) != SQLITE_OK)
        qWarning("Cannot open %s: %s", qUtf8Printable(path), sqlite3_errmsg(m_database));
    sqlite3_busy_timeout(m_database, busyTimeoutMs);

    // With a write-ahead log a commit need not wait for the disk, and a crash or a power cut at
    // any moment still leaves the file whole.
    execute("PRAGMA journal_mode = WAL");
    execute("PRAGMA synchronous = NORMAL");
    // Some builds overwrite every freed page, which makes removing a shelf as slow as saving it.
    execute("PRAGMA secure_delete = FAST");
}

KeyValueStore::~KeyValueStore()
{
    sqlite3_close(m_database);
}

bool KeyValueStore::createTableWithName(const QString &table)
{
    const std::scoped_lock lock(m_mutex);
    return Statement(m_database,
                     "CREATE TABLE IF NOT EXISTS %1 ( id TEXT NOT NULL, json TEXT NOT NULL, "
                     "createdTime TEXT NOT NULL, PRIMARY KEY(id)) ",
                     table)
        .run();
}

bool KeyValueStore::putDataObjectWithIdIntoTable(const QByteArray &data, const QString &key,
                                                 const QString &table)
{
    const std::scoped_lock lock(m_mutex);
    return !data.isEmpty() && apply({key, data}, table);
}

bool KeyValueStore::deleteObjectByIdFromTable(const QString &key, const QString &table)
{
    const std::scoped_lock lock(m_mutex);
    return apply({key, {}}, table);
}

bool KeyValueStore::applyChanges(const QList<Change> &changes, const QString &table)
{
    const std::scoped_lock lock(m_mutex);
    // Other threads wait for the lock meanwhile, so the statements are prepared and the time is
    // read once for all the rows, which can be thousands.
    Statement remove(m_database, "DELETE from %1 where id = ?", table);
    Statement write(m_database, "REPLACE INTO %1 (id, json, createdTime) values (?, ?, ?)", table);
    const QDateTime now = Clock::now();
    const auto applyOne = [&](const Change &change) {
        Statement &statement = change.data.isEmpty() ? remove : write;
        statement.reset();
        statement.bind(change.key);
        if (!change.data.isEmpty())
            statement.bind(change.data).bind(now);
        return statement.run();
    };
    if (execute("BEGIN IMMEDIATE") && std::ranges::all_of(changes, applyOne) && execute("COMMIT"))
        return true;

    qWarning("Cannot store %lld records: %s", changes.size(), sqlite3_errmsg(m_database));
    execute("ROLLBACK");
    return false;
}

std::optional<KeyValueItem> KeyValueStore::getDataItemByIdFromTable(const QString &key,
                                                                    const QString &table)
{
    const std::scoped_lock lock(m_mutex);
    Statement read(m_database, "SELECT json, createdTime from %1 where id = ? Limit 1", table);
    if (!read.bind(key).nextRow())
        return std::nullopt;
    return KeyValueItem{key, read.data(0), read.date(1)};
}

QByteArray KeyValueStore::getDataObjectByIdFromTable(const QString &key, const QString &table)
{
    return getDataItemByIdFromTable(key, table).value_or(KeyValueItem()).itemObject;
}

bool KeyValueStore::execute(const char *sql)
{
    return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool KeyValueStore::apply(const Change &change, const QString &table)
{
    if (change.data.isEmpty())
        return Statement(m_database, "DELETE from %1 where id = ?", table).bind(change.key).run();

    Statement write(m_database, "REPLACE INTO %1 (id, json, createdTime) values (?, ?, ?)", table);
    return write.bind(change.key).bind(change.data).bind(Clock::now()).run();
}

} // namespace ql
