#pragma once

#include "Account/ThirdLoginSDK/ThirdLoginTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

#include <functional>

class QUrl;

namespace ql {

/// What the wrapper asks of one social platform's own kit: its consent, its profile and its share.
/// Every answer comes later, on the main thread, and exactly once.
class SocialSDK
{
public:
    enum class Outcome { Granted, Cancelled, Failed };

    struct Authorization
    {
        Outcome outcome = Outcome::Failed;
        /// The platform's own status code.
        int code = 0;
        /// For WeChat, which hands out a code for its web API.
        QString authorizationCode;
        /// For the other two, the token itself.
        QString userId;
        QString accessToken;
        QDateTime expirationDate;
        QJsonObject userInfo;
    };

    /// The profile in the platform's own shape; a failure carries its message.
    struct Profile
    {
        QJsonObject values;
        QString errorMessage;
    };

    struct Message
    {
        ThirdLoginShareTarget target = ThirdLoginShareTarget::WeChatSession;
        ThirdLoginContentType type = ThirdLoginContentType::WebPage;
        QString title;
        QString text;
        QString url;
        /// A picture, or the address of one.
        QByteArray imageData;
        QString imageUrl;
    };

    struct Delivery
    {
        Outcome outcome = Outcome::Failed;
        int code = 0;
        QString description;
        QJsonObject answer;
    };

    virtual ~SocialSDK() = default;

    virtual void registerApp(const QString &appKey) = 0;
    virtual bool isInstalled() const = 0;

    /// Takes the platform's callback address; false when it is not one of its own.
    virtual bool handleOpenURL(const QUrl &url) = 0;

    virtual void authorize(std::function<void(const Authorization &)> answer) = 0;
    virtual void requestProfile(const QString &userId, const QString &accessToken,
                                std::function<void(const Profile &)> answer) = 0;
    virtual void send(const Message &message, std::function<void(const Delivery &)> answer) = 0;
};

} // namespace ql
