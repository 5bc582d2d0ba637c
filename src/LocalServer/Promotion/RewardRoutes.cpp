#include "LocalServer/Promotion/Rewards.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

enum class TaskState { Claimable = 3, Claimed = 4 };

constexpr int giftTaskId = 1;
constexpr int giftVipDays = 7;
constexpr int giftCoins = 5000;
constexpr int shareCoins = 10;

Response signInState(const Call &call)
{
    const SignInWeek week = signInWeek(call.site, *call.account);
    return answer::record({{"cc", week.days}, {"issn", int(!week.hasSignedToday)}});
}

Response signIn(const Call &call)
{
    const int coins = signInToday(call.site, *call.account);
    return answer::record({{"rs", int(coins > 0)},
                           {"cc", signInWeek(call.site, *call.account).days},
                           {"ms", coins > 0 ? QString("%1书币").arg(coins) : "今天已经签到过了"}});
}

Response taskState(const Call &call)
{
    const bool claimed =
        !call.site.options().offersNewUserGift || hasClaimed(call.site, *call.account, newUserGift);
    return answer::record({{"T1", int(claimed ? TaskState::Claimed : TaskState::Claimable)}});
}

Response claimGift(const Call &call)
{
    if (call.request.number("taskid") != giftTaskId || !call.site.options().offersNewUserGift)
        return answer::refusal("任务不存在");
    if (!claim(call.site, *call.account, newUserGift))
        return answer::refusal("奖励已经领取过了");

    addCoins(call.site, *call.account, giftCoins);
    extendVip(call.site, *call.account, 0, giftVipDays);
    const QString message = "恭喜新用户获得了%1天会员和%2书币的奖励！";
    return answer::record({{"msg", message.arg(giftVipDays).arg(giftCoins)}});
}

Response reportShare(const Call &call)
{
    const bool isFirstToday = claim(call.site, *call.account, "share " + toWire(call.site.today()));
    const int coins = isFirstToday ? shareCoins : 0;
    addCoins(call.site, *call.account, coins);
    return answer::record({{"coins", coins}});
}

} // namespace

void addRewardRoutes(Router &router)
{
    router.addOperation("promotion/GetUserSign", Access::SignedIn, signInState);
    router.addOperation("promotion/summitUsersign", Access::SignedIn, signIn);
    router.addOperation("promotion/getusertask", Access::SignedIn, taskState);
    router.addOperation("promotion/summitusertask", Access::SignedIn, claimGift);
    router.addOperation("promotion/summitwx", Access::SignedIn, reportShare);
}

} // namespace ql::server
