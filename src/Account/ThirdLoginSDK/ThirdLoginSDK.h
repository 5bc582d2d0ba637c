#pragma once

#include "Account/ThirdLoginSDK/ThirdLoginTypes.h"

#include <QImage>
#include <QVariantMap>

#include <memory>

class QUrl;

namespace ql {
class SocialSDK;
}

/// Sign-in and sharing on the three social platforms, each through its kit (SocialSDK). One
/// sign-in and one share may wait for an answer at a time: starting another replaces the handler of
/// the one before, whose caller then hears nothing. Nothing is stored on disk. Main thread only.
namespace ql::ThirdLoginSDK {

/// Gives the wrapper the platform's kit. Without one, what needs the platform reports failure.
void installSDK(ThirdLoginPlatform platform, std::unique_ptr<SocialSDK> sdk);

/// Registers the three platforms with the keys of the settings.
void setupRegisteredPlatforms();

void SSDKSetupSinaWeiboByAppKeyAppSecretRedirectUri(const QString &appKey, const QString &appSecret,
                                                    const QString &redirectUri);
void SSDKSetupWeChatByAppIdAppSecret(const QString &appId, const QString &appSecret);
void SSDKSetupQQByAppIdRedirectUri(const QString &appId, const QString &redirectUri);

/// Hands a platform's callback address to the kits whose scheme it holds. False when it holds
/// none.
bool handleOpenURL(const QUrl &url);

/// Starts the platform's authorisation.
void authorizeSettingsOnStateChanged(ThirdLoginPlatform platform,
                                     ThirdLoginStateChangedHandler handler);

/// The signed-in user with the profile, authorising once first when no valid sign-in is kept.
void getUserInfoOnStateChanged(ThirdLoginPlatform platform, ThirdLoginStateChangedHandler handler);

/// Forgets the platform's kept sign-in.
void cancelAuthorize(ThirdLoginPlatform platform);

/// Whether the kept sign-in may be used: it has an expiry that has not passed.
bool isAuthorizeValidate(ThirdLoginPlatform platform);

/// Shares the parameters that SSDKSetupShareParamsByTextImageUrlTitleType() made.
void shareParametersOnStateChanged(ThirdLoginShareTarget target, const ShareParameters &parameters,
                                   ThirdLoginStateChangedHandler handler);

/// JPEG data of the image no longer than the limit, made smaller as needed; empty when the image
/// cannot be encoded.
QByteArray imageDataWithImageFixedLength(const QImage &image, qsizetype limit);

bool isWXAppInstalled();
bool isQQInstalled();

} // namespace ql::ThirdLoginSDK

namespace ql {

/// The share parameters; a null text is left out.
ShareParameters SSDKSetupShareParamsByTextImageUrlTitleType(const QString &text,
                                                            const SharePicture &image,
                                                            const QString &url,
                                                            const QString &title,
                                                            ThirdLoginContentType type);

} // namespace ql
