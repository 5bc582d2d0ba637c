#include "LocalServer/Storage/Database.h"

#include <QDebug>

#include <sqlite3.h>

#include <memory>

namespace ql::server {

namespace {

constexpr int busyTimeoutMs = 2000;

void bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (!value.isValid()) {
        sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(statement, index, value.toLongLong());
    }
}

QJsonObject currentRow(sqlite3_stmt *statement)
{
    QJsonObject row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const QString name = sqlite3_column_name(statement, column);
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_INTEGER) {
            row[name] = qint64(sqlite3_column_int64(statement, column));
        } else if (type != SQLITE_NULL) {
            const unsigned char *text = sqlite3_column_text(statement, column);
            row[name] = QString::fromUtf8(reinterpret_cast<const char *>(text));
        }
    }
    return row;
}

} // namespace

Database::Database(const QString &path)
{
    // A handle that failed to open fails each statement, which is where it is reported.
    sqlite3_open(path.toUtf8().constData(), &m_handle);
    sqlite3_busy_timeout(m_handle, busyTimeoutMs);
    execute("PRAGMA journal_mode = WAL");
}

Database::~Database()
{
    sqlite3_close(m_handle);
}

void Database::begin()
{
    m_failed = false;
    execute("BEGIN IMMEDIATE");
}

bool Database::commit()
{
    execute("COMMIT");
    if (m_failed)
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return !m_failed;
}

QJsonArray Database::select(const char *sql, const QVariantList &values)
{
    if (m_failed)
        return {};

    sqlite3_stmt *statement = nullptr;
    int status = sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owner(statement, sqlite3_finalize);

    QJsonArray rows;
    if (status == SQLITE_OK) {
        for (int index = 0; index < values.size(); ++index)
            bind(statement, index + 1, values[index]);
        while ((status = sqlite3_step(statement)) == SQLITE_ROW)
            rows.append(currentRow(statement));
    }
    if (status == SQLITE_DONE)
        return rows;

    qWarning() << "Server database:" << sqlite3_errmsg(m_handle) << "in" << sql;
    m_failed = true;
    return {};
}

QJsonObject Database::selectOne(const char *sql, const QVariantList &values)
{
    return select(sql, values).at(0).toObject();
}

int Database::execute(const char *sql, const QVariantList &values)
{
    select(sql, values);
    return m_failed ? 0 : sqlite3_changes(m_handle);
}

} // namespace ql::server
