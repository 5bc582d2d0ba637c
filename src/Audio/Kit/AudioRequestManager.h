#pragma once

#include "Network/NetworkError.h"

#include <QJsonValue>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace ql {

class HttpSession;

/// What the audio-content service is asked for.
enum class AudioRequestType { AlbumsOfTag = 2, TracksOfAlbum = 3 };

/// Hears how the registration of the application's key went.
class AudioRequestManagerDelegate
{
public:
    virtual ~AudioRequestManagerDelegate() = default;
    virtual void didRegisterSucceed() = 0;
    virtual void didRegisterFailWithError(const NetworkError &error) = 0;
};

/// The client of the audio-content service: one registration of the application's key and
/// secret, then typed requests. Its host, key and secret are settings ("audioHost", empty for the
/// content server; "audioAppKey"; "audioAppSecret"), and the secret goes only into the body of the
/// registration, never into a log or an address. Completions arrive on the main thread.
class AudioRequestManager : public QObject
{
public:
    static AudioRequestManager &sharedInstance();

    /// The service's host, with its scheme.
    static QString host();

    void registerAppKeyAppSecret(const QString &appKey, const QString &appSecret);
    void setDelegate(AudioRequestManagerDelegate *delegate) { m_delegate = delegate; }
    bool isRegistered() const { return m_isRegistered; }

    using Completion = std::function<void(const QJsonValue &answer, const NetworkError &error)>;
    /// The completion is dropped once `receiver` is gone. An answer that is not JSON is an error.
    void requestDataWithType(AudioRequestType type, const QVariantMap &parameters,
                             const QObject *receiver, Completion completion);

    /// Gives up every request; later ones go out again.
    void closeRequestManager();

private:
    AudioRequestManager();

    HttpSession *m_session;
    AudioRequestManagerDelegate *m_delegate = nullptr;
    QString m_appKey;
    bool m_isRegistered = false;
};

} // namespace ql
