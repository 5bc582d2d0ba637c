#pragma once

#include <QByteArray>

namespace ql::server {

struct StoreBook;

/// The file of a whole-read edition. The same book always gives the same bytes.
QByteArray makeEpub(const StoreBook &book);

} // namespace ql::server
