// The new-user rule and gift, and the daily sign-in.

#include "Account/Manager/AccountManager.h"

#include "Foundation/Text/Dates.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"

#include <QJsonValue>

namespace ql::UserManager2 {

namespace {

inline const QString defaultGiftText = QStringLiteral("恭喜新用户获得了7天会员和5000书币的奖励！");

/// The only state in which the gift may be claimed.
constexpr int giftClaimable = 3;

bool isFetchingGift = false;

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
                return;
            // The gift's membership is the server's: chapters read on it lock when it ends.
            refreshUserInfo();
            const QJsonValue message = result.resultModel.value("msg");
            const QString text = message.isString() && !message.toString().isEmpty()
                                     ? message.toString()
                                     : defaultGiftText;
            giftPresenter()(text, [completion] {
                if (completion)
                    completion(true);
            });
        });
}

} // namespace

bool isNewUser()
{
    const QDateTime now = Clock::now();
    const UserPtr user = cachedUser();
    QDateTime created = user && !user->ctm.isEmpty() ? converToDate(user->ctm) : now;
    if (!created.isValid())
        return true;
    const auto toMinute = [](const QDateTime &moment) {
        return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
    };
    return toMinute(created) >= toMinute(now);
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
    NetworkService::getUserTaskStateWithCompletionBlock(
        [completion](const NetworkError &error, const ObjectResult &result) {
            isFetchingGift = false;
            if (error || !result.isSucceed)
                return;
            if (integerMember(result.resultModel, "T1") == giftClaimable)
                claimGift(completion);
        });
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
