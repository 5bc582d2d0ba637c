#include "Platform/Services/AudioSession.h"

namespace ql::AudioSession {

void beginInterruption()
{
    NotificationCenter::post(
        kAudioSessionInterruptionNotification,
        {{kAudioSessionInterruptionTypeKey, int(AudioInterruptionType::Began)}});
}

void endInterruption(AudioInterruptionOption option)
{
    NotificationCenter::post(kAudioSessionInterruptionNotification,
                             {{kAudioSessionInterruptionTypeKey, int(AudioInterruptionType::Ended)},
                              {kAudioSessionInterruptionOptionKey, int(option)}});
}

void reportOutputDeviceGone(const QByteArray &deviceId)
{
    NotificationCenter::post(
        kAudioSessionRouteChangeNotification,
        {{kAudioSessionRouteChangeReasonKey, int(AudioRouteChangeReason::OldDeviceUnavailable)},
         {kAudioSessionPreviousOutputKey, deviceId}});
}

} // namespace ql::AudioSession
