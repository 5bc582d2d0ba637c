/*
 * Exercises the password store through its free functions, then the vault that gives up waiting on
 * a slow one. Results carry success or failure, and a successful read can still hold a null
 * string, which means that there is no such item. Child processes show what lasts after a restart
 * and what a different setting does.
 */
#include "Platform/Keychain.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Secrets/FileVault.h"
#include "Platform/Secrets/ImpatientVault.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QFileInfo>
#include <QSemaphore>

#include <atomic>

using namespace ql;
using namespace ql::KeychainStore;

namespace {

/// Like a keyring that asks the user for its password.
class LockedVault : public FileVault
{
public:
    using FileVault::FileVault;

    // Blocks until the test releases the semaphore. Each reader gives its permit back at once, so
    // one release lets this and all later reads through.
    Result<QString> read(const QString &key) override
    {
        ++reads;
        unlocked.acquire();
        unlocked.release();
        return FileVault::read(key);
    }

    QSemaphore unlocked;
    // Atomic because the test reads the count while a read may be blocked in another thread.
    std::atomic_int reads = 0;
};

} // namespace

class KeychainTest : public QObject
{
    Q_OBJECT

private slots:
    void storesUpdatesAndDeletes()
    {
        // A missing item is a success with a null value; a missing account or password is a
        // failure.
        QVERIFY(passwordForAccountService("li", "mail")->isNull());
        QVERIFY(!passwordForAccountService({}, "mail"));
        QVERIFY(!storePasswordForAccountService("li", {}, "mail"));

        QVERIFY(storePasswordForAccountService("li", "旧", "mail"));
        // Keep reports success but leaves the old password. Without it the same call replaces the
        // password.
        QVERIFY(storePasswordForAccountService("li", "新", "mail", ExistingItem::Keep));
        QCOMPARE(*passwordForAccountService("li", "mail"), "旧");
        QVERIFY(storePasswordForAccountService("li", "新", "mail"));
        QCOMPARE(*passwordForAccountService("li", "mail"), "新");

        QVERIFY(deleteItemForAccountService("li", "mail"));
        QVERIFY(passwordForAccountService("li", "mail")->isNull());
    }

    void itemsStayApartPrivateAndLasting()
    {
        // Joined with a slash, service and account would give a/b/c for both items. The second
        // would then overwrite the first, which the child process reads back.
        QVERIFY(storePasswordForAccountService("b/c", "first", "a"));
        QVERIFY(storePasswordForAccountService("c", "second", "a/b"));
        const QFile::Permissions permissions =
            QFileInfo(Home::library() + "/Keychain.json").permissions();
        QVERIFY(permissions.testFlag(QFile::ReadOwner));
        QVERIFY(!permissions.testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(test::runInChildProcess("afterRestart"));
    }

    void afterRestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QCOMPARE(*passwordForAccountService("b/c", "a"), "first");
    }

    void aHomeThatChoseTheServiceNeverFallsBackToTheFile()
    {
        // The child gets another home, since the test above leaves a Keychain.json in this one and
        // the child checks that there is none.
        QVERIFY(test::runInChildProcess("withTheServiceAway", test::scratchPath("other-home")));
    }

    void withTheServiceAway()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        // Chosen before the first call to the store. With the service out of reach both calls have
        // to fail, and no file may appear in its place.
        UserDefaults::setValue("keychainVault", "secret-service");
        QVERIFY(!passwordForAccountService("li", "mail"));
        QVERIFY(!storePasswordForAccountService("li", "secret", "mail"));
        QVERIFY(!QFile::exists(Home::library() + "/Keychain.json"));
    }

    void aHangingVaultIsAskedOnceAndUsedWhenItAnswers()
    {
        const auto locked = std::make_shared<LockedVault>(
            test::writeFile(test::scratchPath("vault.json"), R"({"key": "secret"})"));
        // Each call waits 200 milliseconds at most. The first read stays blocked behind it, and
        // later calls fail without asking the vault again.
        ImpatientVault vault(locked, std::chrono::milliseconds(200));
        QVERIFY(!vault.read("key"));
        QVERIFY(!vault.read("key"));
        QVERIFY(!vault.write("key", "other"));
        QTRY_COMPARE(locked->reads, 1);

        locked->unlocked.release();
        // Repeats the read until the blocked one has delivered its value. That value is still
        // "secret", so the refused write left no trace.
        QTRY_VERIFY(vault.read("key"));
        const int reads = locked->reads;
        QCOMPARE(*vault.read("key"), "secret");
        // The count stays the same: the value now comes from the outer vault's own memory.
        QCOMPARE(locked->reads, reads);
    }
};

QL_TEST(KeychainTest)
#include "KeychainTest.moc"
