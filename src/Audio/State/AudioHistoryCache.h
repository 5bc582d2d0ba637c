#pragma once

#include "Audio/State/QLAudioHistoryModel.h"

/// The signed-in user's play history of audiobooks, newest first, in the user's table.
namespace ql::QLUserCacheManager {

AudioHistory cachedAudiobookHistory();
void cacheAudiobookHistroy(const AudioHistory &history);
void removeAudiobookHistroy();

} // namespace ql::QLUserCacheManager
