#pragma once

#include <QString>

class QObject;

namespace ql::test {

/// When the object goes, hands a call to an object on a thread of its own and waits for that
/// thread to take it, as a network manager does with the requests that it ends. Then writes into
/// the file "taken", or "lost" when no call came.
void recordWhetherItsEndIsTaken(const QObject &object, const QString &file);

} // namespace ql::test
