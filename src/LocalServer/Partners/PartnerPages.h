#pragma once

#include "LocalServer/Http/Message.h"

#include <QString>

// What the two operators' stand-ins share.
namespace ql::server::partner {

/// A page of the operator's own, for a web view.
Response htmlPage(const QString &title, const QString &body);

/// Sends the browser on to the address.
Response redirect(const QString &address);

QString md5Hex(const QString &text);

/// A token, a session or a code that nobody can guess.
QString randomKey();

} // namespace ql::server::partner
