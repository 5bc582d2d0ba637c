#pragma once

class QUrl;

namespace ql {

/// Valid, http or https, and with a host: the only kind that is fetched or handed to a browser.
bool isWebAddress(const QUrl &url);

/// Both are web addresses with the same scheme, host and port.
bool haveSameOrigin(const QUrl &first, const QUrl &second);

/// Whether the address is the store's, and so may be given the user's token.
bool isStoreAddress(const QUrl &url);

} // namespace ql
