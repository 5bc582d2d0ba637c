/*
 * Names the playback and network events that QLAudioPlayerDelegate posts through
 * NotificationCenter.
 */
#pragma once

#include "Platform/Core/NotificationCenter.h"

namespace ql {

// What the playback service tells the player screen. No userInfo.
inline constexpr NotificationName kAudioTrackWillPlayNotification("AudioTrackWillPlayNotification");
inline constexpr NotificationName kAudioTrackDidPauseNotification("AudioTrackDidPauseNotification");
inline constexpr NotificationName kAudioTrackDidStopNotification("AudioTrackDidStopNotification");
inline constexpr NotificationName kAudioTrackDidEndNotification("AudioTrackDidEndNotification");
inline constexpr NotificationName
    kAudioPlaylistDidEndNotification("AudioPlaylistDidEndNotification");
inline constexpr NotificationName kAudioTrackErrorNotification("AudioTrackErrorNotification");
// Posted when the network turns to WiFi while the manager's toOpenWifi is set. The flag is cleared
// with it, so later changes post nothing until it is set again.
inline constexpr NotificationName kOpenWifiSuccessfullyNotification("openWifiSuccessfully");

} // namespace ql
