#pragma once

#include "Foundation/Account/UserManager2.h"

namespace ql {

/// Empty while nobody is signed in.
inline QString userToken()
{
    const UserPtr user = UserManager2::cachedUser();
    return user ? user->tk : QString();
}

inline bool isSignedIn()
{
    return !userToken().isEmpty();
}

} // namespace ql
