/*
 * Signs users in by account, social platform or as a guest, and renews the current user's token
 * without a screen. Both kinds use the same requests; signInAnswer ties each answer to its driving
 * type, and processAfterUserSignInOrErrorSignInDrivingType parts them again. A sign-in by the user
 * caches a new user, fetches the profile and calls the stored completion. A renewal copies the
 * token into the existing user and reports to nobody. The completion, isRenewing and the time of
 * asking are shared by the whole process, so the order in which they change matters.
 */
#include "Account/Manager/AccountManager.h"

#include "Account/Manager/LoginRequests.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/UserConfig.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/Dates.h"
#include "Foundation/Text/Strings.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Services/PushService.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/QLAppDelegateHelper.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace ql::UserManager2 {

namespace {

// Must not be empty, because the login screen takes an empty message for success.
inline const QString signInFailed = QStringLiteral("登录失败");

/// The completion of the sign-in that the user started; called once, then cleared.
SignInCompletion &completionBlock()
{
    // There is one slot for the process, so starting another sign-in replaces a completion that is
    // still waiting.
    static SignInCompletion completion;
    return completion;
}

// Keeps a second renewal from starting while one runs. Every way out of a renewal has to clear it,
// or refreshUserToken would return early from then on.
bool isRenewing = false;

/// When the user's sign-in last asked the server. The account that it signs in to counts as new
/// if the server made it in that minute or later, however long the answers then take.
QDateTime userSignInAskedAt;

void report(bool succeeded, const QString &message = {})
{
    // The slot is emptied before the call, so the completion may start a new sign-in and store its
    // own. A second report finds nothing to call.
    if (SignInCompletion completion = std::exchange(completionBlock(), {}))
        completion(succeeded, message);
}

/// Whether an answer that was asked for `user` still concerns the current user.
bool isStillCurrent(const UserPtr &user)
{
    // Compares the objects and not their account keys, so a new sign-in to the same account also
    // makes older answers stale.
    return user && cachedUser() == user;
}

void setAlias(const User &user)
{
    const QString alias = user.pushAlias();
    if (!alias.isEmpty())
        PushService::setAlias(alias);
}

/// Takes the answer of a renewal into the user it was asked for, then asks for the profile.
void takeRenewal(const UserPtr &user, const User &answer)
{
    // Only the token and its date are taken, so the password and account key that the next renewal
    // needs stay in place. An unchanged token skips the caching and the notification, but the
    // profile is still fetched.
    if (user->tk != answer.tk || user->tk.isNull()) {
        user->tk = answer.tk;
        user->updateDate = answer.updateDate;
        cacheUser(user);
        QLAppDelegateHelper::deleteUrlCache();
        NotificationCenter::post(KUserTokenChanged);
    }
    // The renewal counts as running until its profile is in: a profile refused with an expired
    // token asks for a renewal, and that one must not start.
    isRenewing = true;
    NetworkService::getUserinfoWithRequestCompletionBlcok(
        [user](const NetworkError &error, const RecordResult<User> &profile) {
            // Cleared before the checks, so that a failed or outdated profile does not block later
            // renewals.
            isRenewing = false;
            if (error || !profile.isSucceed || !isStillCurrent(user))
                return;
            user->updateUserUsingUser(profile.resultModel.get());
            cacheUser(user);
        });
}

/// Makes the new user the current one and reports success once its profile is in.
void takeSignIn(const UserPtr &user)
{
    // Comes first because refreshUserInfo asks for the profile of the cached user, and whoever
    // hears the notification should find the new one.
    cacheUser(user);
    QLAppDelegateHelper::deleteUrlCache();
    QLUserCacheManager::removeMemoryCacheBooks();
    setAlias(*user);
    // What is kept per account, such as the download lists, follows the new user from here.
    NotificationCenter::post(KUserTokenChanged);
    // Runs also when the profile request fails, so a sign-in that the server accepted still counts
    // as a success.
    refreshUserInfo([] {
        // Stored before the report, since the login screen picks its next root from it.
        QLUserCacheManager::cacheIsNewUserAtSignIn(isNewUserAsOf(userSignInAskedAt));
        report(true);
    });
}

void processUserDriven(const RecordResult<User> *result)
{
    // No result stands for a network error. A result without a user is a refusal too, and its own
    // message is preferred to the general one.
    const UserPtr user = result ? result->resultModel : nullptr;
    if (!result || !result->isSucceed || !user) {
        report(false, result && !result->errorStr.isEmpty() ? result->errorStr : signInFailed);
        return;
    }
    // The key is filled in from the request or the guest's name before this point. Without one the
    // user is not cached.
    if (user->unId.isEmpty()) {
        report(false, signInFailed);
        LoggerManager::logPWithErrorCodeMessage(
            LogErrorCode::GuestLoginFailed,
            LoggerManager::DDLog(
                QString("url:%1; server:%2").arg(result->requestUrl, result->resultStr)));
        return;
    }
    takeSignIn(user);
}

/// A renewal answer is dropped when the user has changed since it was asked for.
auto signInAnswer(SignInDrivingType type, std::function<void(RecordResult<User> &)> prepare = {})
{
    // Taken when the request is made, to be compared with the user who is current when the answer
    // arrives.
    const UserPtr askedFor = type == SignInDrivingType::Renewal ? cachedUser() : nullptr;
    // Callers build this handler as an argument of the request, so the time is noted before the
    // request is sent. For a social platform that is the second step, after the reader has dealt
    // with the platform.
    if (type == SignInDrivingType::User)
        userSignInAskedAt = Clock::now();
    return [type, askedFor, prepare = std::move(prepare)](const NetworkError &error,
                                                          RecordResult<User> result) {
        if (type == SignInDrivingType::Renewal && !isStillCurrent(askedFor)) {
            // The dropped answer still ends its renewal, so the new user can have one.
            isRenewing = false;
            return;
        }
        // A renewal keeps the fields of its existing user and needs no preparing. The functions
        // passed in may rely on resultModel being there.
        if (prepare && type == SignInDrivingType::User && result.resultModel)
            prepare(result);
        processAfterUserSignInOrErrorSignInDrivingType(error ? nullptr : &result, error, type);
    };
}

void showRenewalForDevelopers(const User &user)
{
    if (!UserConfig::sharedInstance().showTokenRefresh())
        return;
    // The user's last day counts in full: a day added to the 5th gives 00:00:00 on the 6th.
    const QDateTime end = converToDateWithFormat(user.ulve, "yyyy-MM-dd").addSecs(86'400);
    const QString text = converToStringWithFormat(end, "yyyy-MM-dd HH:mm:ss");
    QTimer::singleShot(2'000, qApp, [text] { ViewUtils::showToast(text); });
}

} // namespace

void signInByQLAccountWithPsdCompletionBlock(const QString &userName, const QString &password,
                                             SignInCompletion completion)
{
    // Stored before the request is sent, as every outcome is reported through it.
    completionBlock() = std::move(completion);
    signInByQLAccountWithPsdSignInDrivingType(userName, password, SignInDrivingType::User);
}

void signInByThirdPartyAccountCompletionBlock(ThirdLoginPlatform platform,
                                              SignInCompletion completion)
{
    completionBlock() = std::move(completion);
    signInByThirdPartyAccountSignInDrivingType(platform, SignInDrivingType::User);
}

void signInByTravellerWithCompletionBlock(SignInCompletion completion)
{
    completionBlock() = std::move(completion);
    signInByTravellerWithSignInDrivingType(SignInDrivingType::User);
}

void signUpWithQLAccountWithPsdWithEmailCompletionBlock(const QString &userName,
                                                        const QString &password,
                                                        const QString &email,
                                                        SignInCompletion completion)
{
    completionBlock() = std::move(completion);
    NetworkService::registerWithRequestCompletionBlcok(
        requestWithUserNameWithPsdWithEmail(userName, password, email),
        signInAnswer(SignInDrivingType::User, [userName, password](RecordResult<User> &result) {
            // The key is the encoded name, which userNameOfAccountKey turns back. The password is
            // kept because refreshUserToken signs in with it later.
            result.resultModel->unId = encodedURLParameterString(userName);
            result.resultModel->psd = password;
            updateExistedQLAccountsListWithUser(*result.resultModel);
        }));
}

void signInByQLAccountWithPsdSignInDrivingType(const QString &userName, const QString &password,
                                               SignInDrivingType type)
{
    NetworkService::userLoginWithRequestCompletionBlcok(
        requestWithUserNameWithPsdWithEmail(userName, password),
        signInAnswer(type, [userName, password](RecordResult<User> &result) {
            result.resultModel->unId = encodedURLParameterString(userName);
            result.resultModel->psd = password;
            updateExistedQLAccountsListWithUser(*result.resultModel);
        }));
}

void signInByTravellerWithSignInDrivingType(SignInDrivingType type)
{
    NetworkService::visitorLoginWithRequestCompletionBlcok(
        requestForTraveller(), signInAnswer(type, [](RecordResult<User> &result) {
            User &user = *result.resultModel;
            // Works on a copy, since replace() edits in place and un must keep its text. A name of
            // 书友123 gives the key traveller123.
            user.unId = QString(user.un).replace("书友", "traveller");
            user.travellerType = "travellerType";
        }));
}

void signInByThirdPartyAccountSignInDrivingType(ThirdLoginPlatform platform, SignInDrivingType type)
{
    // The caller's progress view must not cover the platform's own page.
    ViewUtils::hideProgressView();
    ThirdLoginSDK::cancelAuthorize(platform);
    ThirdLoginSDK::getUserInfoOnStateChanged(
        platform, [platform, type](ThirdLoginState state, const ThirdLoginObject &object,
                                   const std::optional<Error> &error) {
            // The object can hold other types as well, and then the user stays null.
            const auto *found = std::get_if<SSDKUserPtr>(&object);
            const SSDKUserPtr user = found ? *found : nullptr;
            const NetworkError failure = error ? NetworkError{*error, {}} : NetworkError{};
            switch (state) {
            case ThirdLoginState::Success: {
                // A success without user data has nothing to send to the server, so it ends as a
                // failure.
                if (!user) {
                    processAfterUserSignInOrErrorSignInDrivingType(nullptr, failure, type);
                    return;
                }
                user->platformType = platform;
                const QString unionId = user->credential.rawData["unionid"].toString();
                // WeChat's unionid is the same across the apps of one developer, so it is
                // preferred to the uid when there is one.
                if (platform == ThirdLoginPlatform::WeChat && !unionId.isEmpty())
                    user->uid = unionId;
                ViewUtils::showProgressView();
                // Has to come before the next call, or it would cancel that request too.
                NetworkService::cancelAllTasks();
                thirdPartyAccountSignInTwiceStepWithRequestSignInDrivingType(
                    requestFromThirdPartyAccount(*user), type);
                return;
            }
            case ThirdLoginState::Failure:
                LoggerManager::logPWithErrorCodeMessage(
                    LogErrorCode::ThirdPartyLoginFailed,
                    LoggerManager::DDLog(
                        QString("状态码:%1 用户信息:%2 Error:%3")
                            .arg(unsigned(state))
                            .arg(user ? user->uid : QString("(null)"),
                                 error ? error->localizedDescription : QString("(null)"))));
                processAfterUserSignInOrErrorSignInDrivingType(nullptr, failure, type);
                return;
            case ThirdLoginState::Cancelled:
                // A cancel also goes through the common path, so that the completion runs and the
                // screen is released. The reader sees the general message.
                processAfterUserSignInOrErrorSignInDrivingType(nullptr, failure, type);
                return;
            }
        });
}

void thirdPartyAccountSignInTwiceStepWithRequestSignInDrivingType(
    const LoginAndRegisterRequest &request, SignInDrivingType type)
{
    NetworkService::thirdLoginWithRequestCompletionBlcok(
        request, signInAnswer(type, [request](RecordResult<User> &result) {
            User &user = *result.resultModel;
            // Without a token the server has not signed anyone in.
            if (user.tk.isEmpty()) {
                // Without a model, processUserDriven reports the sign-in as failed.
                result.resultModel.reset();
                return;
            }
            user.unId = strippedAccountKey(request.thirdUserId);
            // The platform's data moves from the request to the user, because a later renewal has
            // only the user to build its request from.
            user.thirdUserId = request.thirdUserId;
            user.thirdType = request.thirdType;
            user.sex = request.sex;
            user.nickname = request.nickName;
            user.bth = request.bth;
            user.imageUrl = request.imageUrl;
            user.personalText = request.personalText;
        }));
}

void processAfterUserSignInOrErrorSignInDrivingType(const RecordResult<User> *result,
                                                    const NetworkError &, SignInDrivingType type)
{
    // Resetting this pointer leaves the result as it was. It decides on the login time and the
    // renewal, while processUserDriven judges the result for itself.
    UserPtr record = result ? result->resultModel : nullptr;
    // A social answer of a renewal without a token is no renewal either.
    if (record && record->tk.isEmpty())
        record.reset();
    if (record)
        AppSetting::sharedAppSetting().saveLoginTime();

    if (type == SignInDrivingType::Renewal) {
        // Cleared first, because takeRenewal sets it again for its profile request. A failed
        // renewal ends here in silence and leaves the old token in use.
        isRenewing = false;
        if (const UserPtr user = cachedUser(); record && user)
            takeRenewal(user, *record);
        return;
    }
    processUserDriven(result);
    isRenewing = false;
}

void updateExistedQLAccountsListWithUser(const User &user)
{
    QStringList accounts = QLDefaultCacheManager::cachedAccountList();
    // Removing before appending avoids duplicates and moves the key to the end: a, b, c becomes b,
    // c, a when a signs in again.
    accounts.removeAll(user.unId);
    accounts.append(user.unId);
    QLDefaultCacheManager::cacheAccountList(accounts);
}

QString userNameOfAccountKey(const QString &accountKey)
{
    // The key %E4%B9%A6 gives 书. A plus sign stays a plus sign.
    return QUrl::fromPercentEncoding(accountKey.toUtf8());
}

void refreshUserToken()
{
    const UserPtr user = cachedUser();
    // Without its password an account cannot sign in unseen.
    if (!user || isRenewing || user->isPasswordUnavailable())
        return;
    // Set before the request, so that calls made while it runs return above.
    isRenewing = true;
    showRenewalForDevelopers(*user);
    switch (user->loginType()) {
    case UserLoginType::Traveller:
        signInByTravellerWithSignInDrivingType(SignInDrivingType::Renewal);
        break;
    case UserLoginType::Account:
        // The request takes the name as typed, so the key is decoded first.
        signInByQLAccountWithPsdSignInDrivingType(userNameOfAccountKey(user->unId), user->psd,
                                                  SignInDrivingType::Renewal);
        break;
    case UserLoginType::ThirdParty:
        // Starts at the second step, so the platform's page does not open.
        thirdPartyAccountSignInTwiceStepWithRequestSignInDrivingType(requestFromExistedUser(*user),
                                                                     SignInDrivingType::Renewal);
        break;
    }
}

// Calls done exactly once on each path, with or without a user and whether or not the profile
// came. takeSignIn relies on this to report at all.
void refreshUserInfo(std::function<void()> done)
{
    const UserPtr user = cachedUser();
    if (!user) {
        if (done)
            done();
        return;
    }
    NetworkService::getUserinfoWithRequestCompletionBlcok(
        [user, done](const NetworkError &error, const RecordResult<User> &profile) {
            // A profile that arrives after the user has changed is not written, but done still
            // runs.
            if (!error && profile.isSucceed && isStillCurrent(user)) {
                user->updateUserUsingUser(profile.resultModel.get());
                cacheUser(user);
            }
            if (done)
                done();
        });
}

} // namespace ql::UserManager2
