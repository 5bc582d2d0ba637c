/*
 * Reads, replaces and deletes the history as one value under a single key, so changing one entry
 * means reading the list, editing it and writing it back whole.
 */
#include "Audio/State/AudioHistoryCache.h"

#include "Foundation/CacheLayer/CacheManager.h"

namespace ql::QLUserCacheManager {

namespace {

constexpr QLatin1String kAudiobookHistory("kAudiobookHistory");

} // namespace

AudioHistory cachedAudiobookHistory()
{
    return CacheManager::userValue<AudioHistory>(kAudiobookHistory);
}

void cacheAudiobookHistroy(const AudioHistory &history)
{
    CacheManager::cacheObjectIntoUserTableForKey(history, kAudiobookHistory);
}

void removeAudiobookHistroy()
{
    CacheManager::deleteObjectFromUserTableForKey(kAudiobookHistory);
}

} // namespace ql::QLUserCacheManager
