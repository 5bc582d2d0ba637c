#pragma once

namespace ql {

class Audiobooks;

namespace Wiring {

/// The audiobooks as the tab bar sees them.
Audiobooks &audiobookBar();

/// While launching: the playback service, which follows the player from then on.
void startAudiobooks();
/// At the end: the track that plays is kept in the history, and requests are given up.
void endAudiobooks();

} // namespace Wiring

} // namespace ql
