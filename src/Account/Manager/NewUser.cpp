// The new-user rule and gift, and the daily sign-in.

#include "Account/Manager/AccountManager.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/Dates.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"

#include <QJsonValue>
#include <QObject>

namespace ql::UserManager2 {

namespace {

inline const QString defaultGiftText = QStringLiteral("恭喜新用户获得了7天会员和5000书币的奖励！");

/// The only state in which the gift may be claimed.
constexpr int giftClaimable = 3;

bool isFetchingGift = false;

/// Each offer runs from the question of the gift's state to its end. Two can overlap when the
/// shelf comes on screen again while the claim of the first is under way.
int offersUnderWay = 0;

void endOffer()
{
    if (--offersUnderWay == 0)
        NotificationCenter::post(kNewUserGiftOfferEnded);
}

GiftPresenter &giftPresenter()
{
    static GiftPresenter presenter;
    return presenter;
}

/// A member that is a number, or a text of one; `fallback` for any other.
int integerMember(const QJsonObject &object, const QString &key, int fallback = 0)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble())
        return value.toInt();
    bool isNumber = false;
    const int number = value.toString().toInt(&isNumber);
    return isNumber ? number : fallback;
}

void claimGift(std::function<void(bool)> completion)
{
    NetworkService::getNewUserTaskWithRequestCompletionBlock(
        [completion](const NetworkError &error, const ObjectResult &result) {
            if (error || !result.isSucceed || !giftPresenter())
                return endOffer();
            // The gift's membership is the server's: chapters read on it lock when it ends.
            refreshUserInfo();
            const QJsonValue message = result.resultModel.value("msg");
            const QString text = message.isString() && !message.toString().isEmpty()
                                     ? message.toString()
                                     : defaultGiftText;
            const QObject *popup = giftPresenter()(text, [completion] {
                if (completion)
                    completion(true);
            });
            if (popup)
                QObject::connect(popup, &QObject::destroyed, &endOffer);
            else
                endOffer();
        });
}

} // namespace

bool isNewUser()
{
    return isNewUserAsOf(Clock::now());
}

bool isNewUserAsOf(const QDateTime &moment)
{
    const UserPtr user = cachedUser();
    const QDateTime created = user && !user->ctm.isEmpty() ? converToDate(user->ctm) : moment;
    if (!created.isValid())
        return true;
    const auto toMinute = [](const QDateTime &time) {
        return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()));
    };
    return toMinute(created) >= toMinute(moment);
}

bool wasNewUserAtSignIn()
{
    return QLUserCacheManager::cachedIsNewUserAtSignIn().value_or(isNewUser());
}

void setNewUserGiftPresenter(GiftPresenter presenter)
{
    giftPresenter() = std::move(presenter);
}

void tryToFetchNewUserGiftWithCompletionBlock(std::function<void(bool)> completion)
{
    // Unclaimed, the gift waits for a presenter; claimed, it must show.
    if (isFetchingGift || !giftPresenter())
        return;
    const UserPtr user = cachedUser();
    if (!user || user->ctm.isEmpty()
        || !isTheSameDayWithDate(converToDate(user->ctm), Clock::now()))
        return;
    isFetchingGift = true;
    ++offersUnderWay;
    NetworkService::getUserTaskStateWithCompletionBlock([completion](const NetworkError &error,
                                                                     const ObjectResult &result) {
        isFetchingGift = false;
        if (!error && result.isSucceed && integerMember(result.resultModel, "T1") == giftClaimable)
            claimGift(completion);
        else
            endOffer();
    });
}

bool isOfferingNewUserGift()
{
    return offersUnderWay > 0;
}

void userSignWithCompletionBlock(
    std::function<void(bool succeeded, const QString &message, int count)> completion)
{
    NetworkService::newlyUserSignWithRequestCompletionBlock(
        [completion](const NetworkError &error, const ObjectResult &result) {
            if (!completion)
                return;
            if (error) {
                completion(false, {}, 0);
                return;
            }
            const QJsonObject &record = result.resultModel;
            // The record may refuse on its own although the answer accepted.
            const bool isRefused = record.contains("rs") && integerMember(record, "rs", 0) != 1;
            completion(result.isSucceed && !isRefused, record.value("ms").toString(),
                       integerMember(record, "cc"));
        });
}

} // namespace ql::UserManager2
