/*
 * Builds errors from a TransportError, which settles domain, code and message, or from a given
 * code and message under the custom domain. is() derives domain and code from a kind just as
 * transport() does, so the two have to stay in step.
 */
#include "Network/NetworkError.h"

#include "Foundation/Text/SecretMasking.h"
#include "Network/NetworkResult.h"

namespace ql {

namespace {

constexpr qint64 refusedByServerCode = 10001;

QLatin1String domainOf(TransportError kind)
{
    // Relies on the order of the enum: Cancelled, 4, still belongs to the loading domain, and
    // TooLarge, 5, begins the download domain. A new kind has to be placed on the proper side.
    return kind < TransportError::TooLarge ? kUrlLoadingErrorDomain : kDownloadErrorDomain;
}

QString messageFor(TransportError kind)
{
    // Without a default label, a compiler can warn of a kind that has no text.
    switch (kind) {
    case TransportError::BadAddress:
        return "网络地址无效";
    case TransportError::ConnectionFailed:
        return "无法连接到服务器，请检查网络";
    case TransportError::TimedOut:
        return "请求超时，请稍后重试";
    case TransportError::Cancelled:
        return "请求已取消";
    case TransportError::TooLarge:
        return "服务器返回的内容过大";
    case TransportError::HttpStatus:
        return "服务器无法提供该文件";
    case TransportError::EmptyFile:
        return "下载的文件没有内容";
    case TransportError::WriteFailed:
        return "文件保存失败，请检查存储空间";
    case TransportError::UnusableContent:
        return "下载的内容无法读取";
    }
    return {};
}

} // namespace

NetworkError NetworkError::transport(TransportError kind, const QString &detail)
{
    // Beside the usual secrets, an address may hold an authorisation code or a download ticket.
    return {{domainOf(kind), qint64(kind), messageFor(kind)},
            maskSecrets(detail, {"code", "ticket"})};
}

bool NetworkError::is(TransportError kind) const
{
    // The code alone would not do, as other domains may use the same numbers.
    return domain == domainOf(kind) && code == qint64(kind);
}

QString NetworkError::description() const
{
    // One arg() call fills all four places in a single pass. In a chain of calls, the "%20" of an
    // escaped address could be taken for a place marker. Trimming removes the space left by an
    // empty detail.
    return QString("%1 %2: %3 %4")
        .arg(domain, QString::number(code), localizedDescription, detail)
        .trimmed();
}

namespace PXNetworkError {

NetworkError errorFromNetworkResultDefaultErrorTip(const NetworkResult &result, const QString &tip)
{
    return errorWithErrorCodeWithErrorMessage(refusedByServerCode,
                                              result.errorStr.isEmpty() ? tip : result.errorStr);
}

NetworkError errorWithErrorCodeWithErrorMessage(qint64 code, const QString &message)
{
    // The detail stays empty here, so description() ends with the message.
    return {{kQuillaneCustomNetworkErrorDomain, code, message}};
}

} // namespace PXNetworkError

} // namespace ql
