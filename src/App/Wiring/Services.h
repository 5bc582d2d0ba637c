#pragma once

class QObject;
class QUrl;

/// The work without a screen that the delegate sets going.
namespace ql::Wiring {

/// Starts the managers that live as long as the application, and ties them to its notifications
/// for as long as `owner` lives. It runs once the root screen stands.
void startServices(QObject &owner);

/// Lets the new user's gift show its pop-up. Before the first shelf, which offers the gift as it
/// comes on screen.
void presentNewUserGifts();

void setupShareSDK();
/// False for a link that is no social platform's callback.
bool handleSocialCallback(const QUrl &url);

/// Renews the user's token unseen.
void userTokenAfreshRequest();

/// Resends the receipts that the server has yet to accept.
void doStartInAppPurchase();

} // namespace ql::Wiring
