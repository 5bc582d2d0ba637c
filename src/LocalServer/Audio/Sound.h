#pragma once

#include <QByteArray>

namespace ql::server::audio {

struct AudioTrackEntry;

/// The track's sound: a WAV file exactly as long as the track, a slow tune of its own that the
/// server writes for it. A broken track gets bytes that are no sound at all.
QByteArray soundOf(const AudioTrackEntry &track);

} // namespace ql::server::audio
