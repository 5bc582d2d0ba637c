#pragma once

#include "Network/Http/HttpSession.h"

namespace ql {

/// Sends one request from a work queue's thread and waits for its answer, for work that runs in
/// order on a serial queue. It gives up once the request's time-out has passed in all, once the
/// body passes `maxBodySize`, and as soon as the application has begun to end. The request's
/// `stream` is not used. Never on the main thread.
HttpAnswer sendAndWait(const HttpRequest &request, qsizetype maxBodySize);

} // namespace ql
