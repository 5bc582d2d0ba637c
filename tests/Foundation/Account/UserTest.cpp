/*
 * Checks where a user's secrets are stored and that none is lost on the way. Tests store a user
 * through UserManager2 or lay out older account files, then search the documents folder for the
 * marker that the sample secrets share. What really reached the disk is confirmed by running
 * findSecrets in a child process, which has nothing in memory from its parent.
 */
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Platform/Core/Home.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Users.h"

#include <QDir>

using namespace ql;

namespace {

UserPtr userWithSecrets()
{
    auto user = std::make_shared<User>();
    user->unId = "li@example.org";
    user->psd = "secret-password";
    user->tk = "secret-token";
    WoReadAccount &partner = user->woReadAccounts.emplaceBack();
    partner.clientId = "7";
    partner.accessToken = "secret-partner-token";
    return user;
}

// Looks for the prefix that userWithSecrets gives to each of its secrets, in the raw bytes of the
// files directly in the folder, not in subfolders.
bool documentsHoldASecret()
{
    const QFileInfoList files = QDir(Home::documents()).entryInfoList(QDir::Files);
    return std::ranges::any_of(files, [](const QFileInfo &file) {
        return test::readFile(file.filePath()).contains("secret-");
    });
}

QString keychainFile()
{
    return Home::library() + "/Keychain.json";
}

} // namespace

class UserTest : public QObject
{
    Q_OBJECT

private slots:
    void earlierFilesAreMovedInOnce()
    {
        QVERIFY(!UserManager2::cachedUser());
        const QString userFile =
            test::writeFile(Home::documents() + "/account.data", archive(userWithSecrets()));
        const QString listFile = test::writeFile(Home::documents() + "/accountList.data",
                                                 archive(QStringList{"one", "two"}));

        // The first reading takes the old files in and deletes them. The second can only succeed
        // from what the first one stored.
        for (int reading = 0; reading < 2; ++reading) {
            const UserPtr user = QLDefaultCacheManager::cachedUser();
            QVERIFY(user);
            QCOMPARE(user->psd, "secret-password");
            QCOMPARE(QLDefaultCacheManager::cachedAccountList(), (QStringList{"one", "two"}));
            QVERIFY(!QFile::exists(userFile) && !QFile::exists(listFile));
        }
        QVERIFY(!documentsHoldASecret());
    }

    void earlierFileStaysWhenItCannotBeStored()
    {
        const QString home = test::scratchPath("broken");
        // These bytes are no valid database, so storing fails in this home. The child must still
        // read the user from the old file, and that file must remain as the only copy.
        test::writeFile(home + "/Documents/cache.db", QByteArray(4096, 'x'));
        const QString file =
            test::writeFile(home + "/Documents/account.data", archive(userWithSecrets()));
        QVERIFY(test::runInChildProcess("findSecrets", home));
        QVERIFY(QFile::exists(file));
    }

    void secretsLiveInTheKeychainOnly()
    {
        UserManager2::cacheUser(userWithSecrets());
        QVERIFY(!documentsHoldASecret());
        QVERIFY(test::runInChildProcess("findSecrets"));

        test::signIn("another");
        QVERIFY(!test::readFile(keychainFile()).contains("example.org"));
        QCOMPARE(QLDefaultCacheManager::cachedUser()->loginType(), UserLoginType::Traveller);
    }

    // The body of the child processes that three other tests start. It expects the user from
    // userWithSecrets to be readable in the home it is given.
    void findSecrets()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const UserPtr user = UserManager2::cachedUser();
        QVERIFY(user);
        QCOMPARE(user->psd, "secret-password");
        QCOMPARE(user->tk, "secret-token");
        QCOMPARE(user->woReadAccounts.value(0).accessToken, "secret-partner-token");
        QVERIFY(!user->isPasswordUnavailable());
    }

    void unreadableKeychainLosesNothing()
    {
        UserManager2::cacheUser(userWithSecrets());
        QVERIFY(QFile::rename(keychainFile(), keychainFile() + ".away"));
        const UserPtr user = QLDefaultCacheManager::cachedUser();
        QCOMPARE(user->loginType(), UserLoginType::Account);
        QVERIFY(user->isPasswordUnavailable());

        QVERIFY(QFile::rename(keychainFile() + ".away", keychainFile()));
        // This user was read while the keychain was away and so lacks its password. Storing it
        // must not overwrite the secrets that the returned file still holds.
        UserManager2::cacheUser(user);
        QVERIFY(test::runInChildProcess("findSecrets"));

        user->thirdType = "qq";
        QCOMPARE(user->loginType(), UserLoginType::ThirdParty);
    }
};

QL_TEST(UserTest)
#include "UserTest.moc"
