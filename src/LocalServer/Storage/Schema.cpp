#include "LocalServer/Storage/Schema.h"

#include "LocalServer/Storage/Database.h"

namespace ql::server {

namespace {

constexpr const char *tables[] = {
    "CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)",

    R"(CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        device_digest TEXT UNIQUE, -- of a guest's device or a social identity
        password_hash TEXT,
        reset_hash TEXT,           -- of the password that a reset letter offers
        reset_until INTEGER,
        created TEXT NOT NULL,
        nickname TEXT, email TEXT, avatar TEXT, sex TEXT, labels TEXT,
        coins INTEGER NOT NULL DEFAULT 0 CHECK (coins >= 0),
        vip_until TEXT,
        signed_on TEXT,
        signed_days INTEGER NOT NULL DEFAULT 0))",

    // The position's columns are named as on the wire; the server keeps them as they come.
    R"(CREATE TABLE IF NOT EXISTS shelf (
        bsid INTEGER PRIMARY KEY AUTOINCREMENT,
        account INTEGER NOT NULL,
        bkid TEXT NOT NULL,
        bn TEXT, fm TEXT, obt TEXT, lrc TEXT, lrp TEXT, lrpt TEXT, lrbk TEXT, lrt TEXT, lvut TEXT,
        UNIQUE (account, bkid)))",

    R"(CREATE TABLE IF NOT EXISTS purchases (
        account INTEGER NOT NULL, book INTEGER NOT NULL, chapter INTEGER NOT NULL,
        PRIMARY KEY (account, book, chapter)) WITHOUT ROWID)",

    R"(CREATE TABLE IF NOT EXISTS receipts (
        transaction_id TEXT PRIMARY KEY, account INTEGER NOT NULL, product TEXT NOT NULL,
        created TEXT NOT NULL))",

    R"(CREATE TABLE IF NOT EXISTS rewards (
        account INTEGER NOT NULL, reward TEXT NOT NULL,
        PRIMARY KEY (account, reward)) WITHOUT ROWID)",

    R"(CREATE TABLE IF NOT EXISTS feedback (
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, content TEXT NOT NULL,
        phone TEXT, qq TEXT, created TEXT NOT NULL, reply TEXT, replied TEXT))",

    // Error-log records as the log service received them: the machine and the record's JSON text.
    R"(CREATE TABLE IF NOT EXISTS received_logs (
        id INTEGER PRIMARY KEY, machine TEXT NOT NULL, record TEXT NOT NULL,
        received TEXT NOT NULL))",
};

} // namespace

void createTables(Database &database)
{
    for (const char *table : tables)
        database.execute(table);
}

} // namespace ql::server
