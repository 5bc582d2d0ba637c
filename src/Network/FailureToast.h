#pragma once

#include "Network/NetworkError.h"
#include "Network/NetworkResult.h"

namespace ql {

/// Shows in a toast why a request failed: the transport's error, else the server's message, else
/// "请求失败" for a refusal that gives none. False, and nothing shown, when it succeeded.
bool showFailureOf(const NetworkError &error, const NetworkResult &result);

} // namespace ql
