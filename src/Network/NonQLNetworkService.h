#pragma once

#include "Network/NetworkEntity.h"
#include "Network/NetworkError.h"

#include <functional>

/// The plain sender for servers other than the content server: two requests at a time, 20 seconds
/// each, nothing added and nothing logged. Main thread only.
namespace ql::NonQLNetworkService {

using Completion = std::function<void(const NetworkError &error, const QByteArray &body)>;

/// The completion, which may be null, gets the body whatever the HTTP status.
void sendRequestWithEntityCompletionBlcok(const NetworkEntity &entity, Completion completion);

/// Forgets the cookies that those servers have set, as when the user changes.
void clearCookies();

} // namespace ql::NonQLNetworkService
