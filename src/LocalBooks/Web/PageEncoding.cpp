#include "LocalBooks/Web/PageEncoding.h"

#include "Foundation/Text/TextDecoding.h"

namespace ql {

QByteArray charsetIfUndeclared(const QString &mimeType, const QByteArray &bytes)
{
    constexpr qsizetype declarationSearch = 1024;
    const QByteArray head = bytes.left(declarationSearch);
    if (!mimeType.startsWith("text/") || head.contains("charset") || head.contains("encoding="))
        return {};
    return converUTF8String(bytes).isNull() ? ";charset=gb18030" : ";charset=utf-8";
}

} // namespace ql
