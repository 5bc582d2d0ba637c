#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

struct sqlite3;

namespace ql::server {

/// An SQLite database whose statements are literals with bound values. A row is an object keyed by
/// column name, without its NULL columns. A statement that fails gives no rows and dooms its
/// transaction, so only commit() needs checking. For one thread at a time.
class Database
{
public:
    explicit Database(const QString &path);
    ~Database();
    Q_DISABLE_COPY_MOVE(Database)

    void begin();
    /// Rolls back and answers false if any statement since begin() failed.
    [[nodiscard]] bool commit();

    QJsonArray select(const char *sql, const QVariantList &values = {});
    /// The first row; empty when there is none.
    QJsonObject selectOne(const char *sql, const QVariantList &values = {});
    /// The number of rows changed.
    int execute(const char *sql, const QVariantList &values = {});

private:
    sqlite3 *m_handle = nullptr;
    bool m_failed = false;
};

} // namespace ql::server
