#pragma once

#include "LocalServer/Catalogue/Catalogue.h"
#include "LocalServer/Config/FixSigning.h"
#include "LocalServer/Options.h"
#include "LocalServer/Storage/Database.h"
#include "LocalServer/Storage/Secrets.h"

#include <optional>

namespace ql::server {

/// What the handlers share: the stored state, the books, the settings and the clock.
class Site
{
public:
    Site(const Options &options, quint16 port);

    bool isUsable() const { return m_signer.has_value(); }

    const Options &options() const { return m_options; }
    Database &database() { return m_database; }
    const Signer &signer() const { return *m_signer; }
    const FixSigner &fixSigner() const { return *m_fixSigner; }
    const Catalogue &catalogue();

    /// The full address of one of the server's paths, on the content server or another origin.
    QString url(const QString &path) const { return url(Origin::Content, path); }
    QString url(Origin origin, const QString &path) const { return baseUrl(origin, m_port) + path; }

    QDateTime now() const { return m_options.now().toLocalTime(); }
    QDate today() const { return now().date(); }

private:
    const Options &m_options;
    const quint16 m_port;
    Database m_database;
    std::optional<Signer> m_signer;
    std::optional<FixSigner> m_fixSigner;
    std::optional<Catalogue> m_catalogue;
};

/// A moment as the protocol writes it, in local time.
QString toWire(const QDateTime &time);
QString toWire(QDate day);
QDate dayFromWire(const QJsonValue &day);

} // namespace ql::server
