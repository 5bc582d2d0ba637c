#pragma once

#include "Audio/Kit/AudioRecords.h"

namespace ql {

class Screen;

/// Stops what plays, keeps it in the history, and opens the player on the album over `from`.
void openPlayerOnAlbum(const AudioAlbumPtr &album, Screen &from);

} // namespace ql
