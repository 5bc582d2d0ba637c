/*
 * Sends HTTP requests to a server on the loopback address and blocks until the reply has finished.
 * The get, post and upload calls build on one request helper, which adds the current origin and
 * host, so a test can change those two fields between calls.
 */
#include "LocalBooks/Support/Browser.h"

#include "Support/Ui.h"

#include <QNetworkReply>

#include <memory>

namespace ql::test {

namespace {

Browser::Answer answerOf(QNetworkReply *started)
{
    // Owns the reply, so it is deleted on both ways out. A wait that fails gives status 0 and an
    // empty body.
    const std::unique_ptr<QNetworkReply> reply(started);
    if (!waitUntil([&] { return reply->isFinished(); }))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

} // namespace

Browser::Browser(quint16 port)
    : m_address("http://127.0.0.1:" + QString::number(port))
{
    origin = m_address.toUtf8();
}

Browser::Answer Browser::get(const QString &target)
{
    return answerOf(m_network.get(request(target)));
}

Browser::Answer Browser::post(const QString &target)
{
    QNetworkRequest empty = request(target);
    // Without a type of its own, Qt would label the POST as a URL-encoded form.
    empty.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    return answerOf(m_network.post(empty, QByteArray()));
}

Browser::Answer Browser::upload(const QString &fileName, const QByteArray &content,
                                const QString &query)
{
    QNetworkRequest form = request("/upload" + query);
    form.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=BORDER");
    // The delimiter is the header's boundary with two dashes in front, so the content must not
    // hold such a line.
    const QByteArray body =
        "--BORDER\r\nContent-Disposition: form-data; name=\"files[]\"; filename=\""
        + fileName.toUtf8() + "\"\r\n\r\n" + content + "\r\n--BORDER--\r\n";
    return answerOf(m_network.post(form, body));
}

QNetworkRequest Browser::request(const QString &target) const
{
    QNetworkRequest result(m_address + target);
    result.setRawHeader("Origin", origin);
    if (!host.isEmpty())
        result.setRawHeader("Host", host);
    return result;
}

} // namespace ql::test
