#pragma once

#include <QByteArrayView>
#include <QString>

namespace ql {

/// The name of an archive member, stored as UTF-8 or else GB18030, with "/" between its parts.
QString decodeMemberName(QByteArrayView stored);

} // namespace ql
