#pragma once

#include "App/QLAppDelegate.h"
#include "Foundation/Books/Book.h"
#include "ServerSupport/TestServer.h"

namespace ql {
class TabBarVC;
}

namespace ql::test {

/// The real application in the test's process: delegate, wiring, window and local server. Drive it
/// with Support/Ui.h. Make one at a time; each has a new server.
class Application
{
public:
    enum class Start {
        /// As a new guest with an empty shelf.
        Guest,
        SignedOut,
        /// With whoever the home holds, as after a restart.
        AsLeft,
        /// Signed out and not launched, for a test that has more to prepare.
        Later,
    };

    /// Returns with the launch screen gone.
    explicit Application(Start start = Start::Guest, server::Options serverOptions = {});
    ~Application();

    /// Returns with the launch screen still showing.
    void launch(const OpenRequest &request = {});
    void skipLaunchScreen();

    /// Makes a new guest the current user without changing the screens.
    UserPtr signInAsGuest();

    /// Opens the file as if from the desktop and waits for its book. Null if none comes.
    BookPtr importBook(const QString &path);
    BookPtr importBook(const QString &fileName, const QByteArray &content);

    /// Null while signed out.
    TabBarVC *tabBar() const;

    TestServer server;
    QLAppDelegate delegate;
};

} // namespace ql::test
