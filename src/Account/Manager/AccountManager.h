#pragma once

#include "Account/ThirdLoginSDK/ThirdLoginTypes.h"
#include "Foundation/Account/UserManager2.h"
#include "Network/NetworkError.h"
#include "Network/Records/Requests.h"
#include "Network/Records/Results.h"
#include "Platform/Core/NotificationCenter.h"

#include <functional>

/// The account manager: every sign-in, the sign-up, the token's unseen renewal, the new-user rule
/// and gift and the daily sign-in. The current user changes only through cacheUser(). Main thread
/// only; each operation answers asynchronously.
namespace ql::UserManager2 {

/// (true, null) or (false, the message for the user).
using SignInCompletion = std::function<void(bool succeeded, const QString &message)>;

/// Who started a sign-in: the user, who is told the outcome, or the renewal, which only takes the
/// new token and profile.
enum class SignInDrivingType { User = 0, Renewal = 1 };

// Started by the user. Each completion replaces the one of a sign-in still under way.

/// The name is plain text as typed; the escaped form becomes the account key.
void signInByQLAccountWithPsdCompletionBlock(const QString &userName, const QString &password,
                                             SignInCompletion completion);
void signInByThirdPartyAccountCompletionBlock(ThirdLoginPlatform platform,
                                              SignInCompletion completion);
void signInByTravellerWithCompletionBlock(SignInCompletion completion);
void signUpWithQLAccountWithPsdWithEmailCompletionBlock(const QString &userName,
                                                        const QString &password,
                                                        const QString &email,
                                                        SignInCompletion completion);

// The steps, which the renewal shares.

void signInByQLAccountWithPsdSignInDrivingType(const QString &userName, const QString &password,
                                               SignInDrivingType type);
void signInByThirdPartyAccountSignInDrivingType(ThirdLoginPlatform platform,
                                                SignInDrivingType type);
void signInByTravellerWithSignInDrivingType(SignInDrivingType type);
void thirdPartyAccountSignInTwiceStepWithRequestSignInDrivingType(
    const LoginAndRegisterRequest &request, SignInDrivingType type);

/// What follows every sign-in answer. `result` is null when no answer came.
void processAfterUserSignInOrErrorSignInDrivingType(const RecordResult<User> *result,
                                                    const NetworkError &error,
                                                    SignInDrivingType type);

/// Moves the user's account key to the end of the list of earlier accounts.
void updateExistedQLAccountsListWithUser(const User &user);

/// The account key is the name escaped for an address; this is the name again.
QString userNameOfAccountKey(const QString &accountKey);

/// Renews the current user's token unseen, unless nobody is signed in or a renewal runs.
void refreshUserToken();

/// Asks for the current user's profile again and takes it in: the membership and the rest may
/// have changed on the server. `done`, if given, runs once the answer is in, whatever it was.
void refreshUserInfo(std::function<void()> done = {});

/// The account was made in the current minute.
bool isNewUser();
/// isNewUser() as it was at `moment`: the account was made in that minute or later.
bool isNewUserAsOf(const QDateTime &moment);

/// isNewUser() as it was when the current user signed in on this device, which the
/// reader-preference chooser and the first shelf go by: the reader may take longer than the minute
/// to choose. isNewUser() for a user whose sign-in it was not kept for.
bool wasNewUserAtSignIn();

/// Claims the gift of an account made today. `completion` runs, with true, once the user has
/// confirmed the gift's pop-up, which the presenter shows and returns; null when it could not.
using GiftPresenter =
    std::function<QObject *(const QString &text, std::function<void()> confirmed)>;
void setNewUserGiftPresenter(GiftPresenter presenter);
void tryToFetchNewUserGiftWithCompletionBlock(std::function<void(bool)> completion);

/// From the question whether the gift is there until its pop-up has gone, or until it turned out
/// that there was none to show. What would cover the pop-up waits meanwhile.
bool isOfferingNewUserGift();
/// The gift is no longer being offered.
inline constexpr NotificationName kNewUserGiftOfferEnded("kNewUserGiftOfferEnded");

/// Signs for today: (succeeded, the server's message, the days signed in a row).
void userSignWithCompletionBlock(
    std::function<void(bool succeeded, const QString &message, int count)> completion);

} // namespace ql::UserManager2
