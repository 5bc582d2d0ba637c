#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"

#include "Platform/Core/Queues.h"

namespace ql::ThirdLoginSDK {

void SSDKSetupSinaWeiboByAppKeyAppSecretRedirectUri(const QString &, const QString &,
                                                    const QString &)
{}

void SSDKSetupWeChatByAppIdAppSecret(const QString &, const QString &) {}

void SSDKSetupQQByAppIdRedirectUri(const QString &, const QString &) {}

void setupRegisteredPlatforms() {}

void handleOpenURL(const QUrl &) {}

void authorizeSettingsOnStateChanged(ThirdLoginPlatform, ThirdLoginStateChangedHandler handler)
{
    postToMainThread([handler] { handler(ThirdLoginState::Failure, {}, std::nullopt); });
}

void getUserInfoOnStateChanged(ThirdLoginPlatform platform, ThirdLoginStateChangedHandler handler)
{
    authorizeSettingsOnStateChanged(platform, std::move(handler));
}

void cancelAuthorize(ThirdLoginPlatform) {}

bool isAuthorizeValidate(ThirdLoginPlatform)
{
    return false;
}

void shareParametersOnStateChanged(ThirdLoginShareTarget, const QVariantMap &,
                                   ThirdLoginStateChangedHandler handler)
{
    postToMainThread([handler] { handler(ThirdLoginState::Failure, {}, std::nullopt); });
}

QByteArray imageDataWithImageFixedLength(const QImage &, qsizetype)
{
    return {};
}

bool isWXAppInstalled()
{
    return true;
}

bool isQQInstalled()
{
    return true;
}

} // namespace ql::ThirdLoginSDK
