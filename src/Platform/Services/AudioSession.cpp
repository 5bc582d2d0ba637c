/*
 * Posts the notices by which the application's voices share the sound, and reads them back for the
 * receivers. Enumerators travel in userInfo as plain ints, so senders and readers must agree on
 * the keys and on the numbers behind the enumerators.
 */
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

// A key that is absent reads as 0. A notice that an interruption began carries no option, and so
// gives None.
AudioInterruption interruptionOf(const Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    return {.type = AudioInterruptionType(info.value(kAudioSessionInterruptionTypeKey).toInt()),
            .option =
                AudioInterruptionOption(info.value(kAudioSessionInterruptionOptionKey).toInt())};
}

// Without a reason the result is 0, which equals neither enumerator.
AudioRouteChangeReason routeChangeReasonOf(const Notification &notification)
{
    return AudioRouteChangeReason(
        notification.userInfo.value(kAudioSessionRouteChangeReasonKey).toInt());
}

} // namespace ql::AudioSession
