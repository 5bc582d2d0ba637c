#pragma once

#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"

namespace ql::test {

/// Makes a new user with that account key the current one, without asking any server.
inline UserPtr signIn(const QString &accountKey = "reader")
{
    auto user = std::make_shared<User>();
    user->un = accountKey;
    user->unId = accountKey;
    UserManager2::cacheUser(user);
    QLUserCacheManager::removeMemoryCacheBooks();
    return user;
}

} // namespace ql::test
