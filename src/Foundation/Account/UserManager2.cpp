/*
 * Keeps one shared current user behind a mutex, loads it from storage when memory has none, and
 * replaces it whenever a user is cached.
 */
#include "Foundation/Account/UserManager2.h"

#include "Foundation/CacheLayer/QLDefaultCacheManager.h"

#include <mutex>

namespace ql::UserManager2 {

namespace {

std::mutex currentUserMutex;
UserPtr currentUser;

UserPtr userInMemory()
{
    const std::scoped_lock lock(currentUserMutex);
    return currentUser;
}

} // namespace

UserPtr cachedUser()
{
    if (UserPtr user = userInMemory())
        return user;

    // Read outside the lock: the keychain may take its time.
    const UserPtr stored = QLDefaultCacheManager::cachedUser();
    const std::scoped_lock lock(currentUserMutex);
    // Another thread may have set a user during the read; that one wins over the loaded copy.
    if (!currentUser)
        currentUser = stored;
    return currentUser;
}

void cacheUser(const UserPtr &user)
{
    QLDefaultCacheManager::cacheUserInfo(user);
    const std::scoped_lock lock(currentUserMutex);
    currentUser = user;
}

} // namespace ql::UserManager2
