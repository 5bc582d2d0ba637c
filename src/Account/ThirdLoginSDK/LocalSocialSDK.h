#pragma once

#include "Account/ThirdLoginSDK/SocialSDK.h"

#include <memory>

namespace ql {

/// The kit for a platform that this machine has no app of: it asks the reader's consent in the
/// window, says plainly that it is a local stand-in, and talks to the platform stand-in of the
/// content server. Nothing reaches the real platform.
std::unique_ptr<SocialSDK> makeLocalSocialSDK(ThirdLoginPlatform platform);

} // namespace ql
