#include "LocalServer/Site.h"

#include "LocalServer/Storage/Schema.h"

namespace ql::server {

Site::Site(const Options &options, quint16 port)
    : m_options(options)
    , m_port(port)
    , m_database(options.dataFolder + "/server.db")
{
    m_database.begin();
    createTables(m_database);
    m_database.execute("INSERT OR IGNORE INTO settings VALUES ('signing_key', ?)",
                       {Signer::newKey()});
    const QJsonObject key =
        m_database.selectOne("SELECT value FROM settings WHERE name = 'signing_key'");
    m_fixSigner.emplace(m_database, options.dataFolder);
    if (m_database.commit())
        m_signer.emplace(key["value"].toString());
}

const Catalogue &Site::catalogue()
{
    if (!m_catalogue) {
        m_catalogue.emplace(m_options.catalogueFolder.isEmpty()
                                ? QStringList{":/catalogue", m_options.dataFolder + "/catalogue"}
                                : QStringList{m_options.catalogueFolder});
    }
    return *m_catalogue;
}

QString toWire(const QDateTime &time)
{
    return time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
}

QString toWire(QDate day)
{
    return day.toString(Qt::ISODate);
}

QDate dayFromWire(const QJsonValue &day)
{
    return QDate::fromString(day.toString(), Qt::ISODate);
}

} // namespace ql::server
