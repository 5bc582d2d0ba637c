/*
 * Builds the HTML answers, redirects, digests and random keys that partner routes use.
 */
#include "LocalServer/Partners/PartnerPages.h"

#include "LocalServer/Store/Html.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace ql::server::partner {

Response htmlPage(const QString &title, const QString &body)
{
    return {.contentType = "text/html; charset=utf-8", .body = html::page(title, body).toUtf8()};
}

Response redirect(const QString &address)
{
    return {.status = 302, .headers = {{"Location", address.toUtf8()}}};
}

QString md5Hex(const QString &text)
{
    // The result is 32 lower-case hex digits, so comparisons with it depend on case.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString randomKey()
{
    // The bytes can start uninitialized because four 32-bit values overwrite all 16; they become
    // 32 hex digits.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace ql::server::partner
