/*
 * Adds the history entry, album and track classes to RecordRegistry.
 */
#include "Audio/Registration.h"

#include "Audio/State/QLAudioHistoryModel.h"
#include "Foundation/Record/RecordType.h"

namespace ql {

void registerAudio()
{
    RecordRegistry::add<QLAudioHistoryModel, AudioAlbum, AudioTrack>();
}

} // namespace ql
