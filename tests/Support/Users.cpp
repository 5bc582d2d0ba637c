/*
 * Makes a user named by the account key the current one, then clears the books that memory still
 * holds.
 */
#include "Support/Users.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"

namespace ql::test {

UserPtr signIn(const QString &accountKey)
{
    auto user = std::make_shared<User>();
    user->un = accountKey;
    user->unId = accountKey;
    UserManager2::cacheUser(user);
    QLUserCacheManager::removeMemoryCacheBooks();
    return user;
}

} // namespace ql::test
