#pragma once

#include <QNetworkAccessManager>

namespace ql::test {

/// Talks to the upload server as its page does. Each request waits for the answer.
class Browser
{
public:
    struct Answer
    {
        int status = 0;
        QByteArray body;
    };

    explicit Browser(quint16 port);

    Answer get(const QString &target);
    Answer post(const QString &target);
    Answer upload(const QString &fileName, const QByteArray &content, const QString &query = {});

    /// The site whose page sends the requests.
    QByteArray origin;
    /// The name that the requests give the server; the address that is reached, when empty.
    QByteArray host;

private:
    QNetworkRequest request(const QString &target) const;

    QString m_address;
    QNetworkAccessManager m_network;
};

} // namespace ql::test
