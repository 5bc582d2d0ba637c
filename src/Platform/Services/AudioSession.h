#pragma once

#include "Platform/Core/NotificationCenter.h"

namespace ql {

/// Another of the application's voices, such as read-aloud, takes the sound over or gives it back.
/// userInfo: kAudioSessionInterruptionTypeKey, and when it ends kAudioSessionInterruptionOptionKey.
inline constexpr NotificationName
    kAudioSessionInterruptionNotification("kAudioSessionInterruptionNotification");
inline constexpr QLatin1String kAudioSessionInterruptionTypeKey("type");
inline constexpr QLatin1String kAudioSessionInterruptionOptionKey("option");

enum class AudioInterruptionType { Ended = 0, Began = 1 };
enum class AudioInterruptionOption { None = 0, ShouldResume = 1 };

/// The sound's way out has changed. userInfo: kAudioSessionRouteChangeReasonKey, and
/// kAudioSessionPreviousOutputKey with the id of the device that was playing.
inline constexpr NotificationName
    kAudioSessionRouteChangeNotification("kAudioSessionRouteChangeNotification");
inline constexpr QLatin1String kAudioSessionRouteChangeReasonKey("reason");
inline constexpr QLatin1String kAudioSessionPreviousOutputKey("previousOutput");

enum class AudioRouteChangeReason { NewDeviceAvailable = 1, OldDeviceUnavailable = 2 };

/// What an interruption notice says; the option is None unless it has ended.
struct AudioInterruption
{
    AudioInterruptionType type = AudioInterruptionType::Ended;
    AudioInterruptionOption option = AudioInterruptionOption::None;
};

/// The one sound of the application, shared by its voices. Main thread only.
namespace AudioSession {

void beginInterruption();
void endInterruption(AudioInterruptionOption option);
/// The device with this id, which was playing, has gone.
void reportOutputDeviceGone(const QByteArray &deviceId);

/// The content of a kAudioSessionInterruptionNotification.
AudioInterruption interruptionOf(const Notification &notification);
/// The reason of a kAudioSessionRouteChangeNotification.
AudioRouteChangeReason routeChangeReasonOf(const Notification &notification);

} // namespace AudioSession

} // namespace ql
