#pragma once

#include <QNetworkCookieJar>
#include <QTimer>

namespace ql {

/// The HeRead site's cookies, which hold the partner's sign-in. Only the site's own are kept, in
/// the keychain: they are read once, when the jar is made, and written after an answer changed
/// them, never around each request.
class HeReadCookieJar : public QNetworkCookieJar
{
public:
    /// `site` is the site's address: its host decides which cookies are kept.
    explicit HeReadCookieJar(const QString &site, QObject *parent = nullptr);

    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override;

    /// Writes what is pending now.
    void flush();

private:
    bool isSiteCookie(const QNetworkCookie &cookie) const;
    void restore();
    void save();

    QString m_host;
    QTimer m_saveSoon;
};

} // namespace ql
