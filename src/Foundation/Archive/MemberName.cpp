#include "Foundation/Archive/MemberName.h"

#include <QStringDecoder>

namespace ql {

QString decodeMemberName(QByteArrayView stored)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(stored);
    if (utf8.hasError())
        name = QStringDecoder("GB18030", QStringDecoder::Flag::Stateless).decode(stored);
    // Only after decoding: the byte of a backslash can be half of a GB18030 character.
    return name.replace('\\', '/');
}

} // namespace ql
