#pragma once

#include "Foundation/Account/User.h"

/// The current user. The account layer adds the sign-in operations to this namespace.
namespace ql::UserManager2 {

/// Null while nobody is signed in. Any thread may ask and read `unId`; the other fields belong to
/// the main thread.
UserPtr cachedUser();

/// Makes the user the current one and stores it. Call it after changing the current user, too.
void cacheUser(const UserPtr &user);

} // namespace ql::UserManager2
