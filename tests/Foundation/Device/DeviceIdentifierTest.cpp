#include "Foundation/Device/UUIDHandler.h"
#include "Platform/Core/Home.h"
#include "Platform/Keychain.h"
#include "Support/Test.h"

#include <QDir>
#include <QRegularExpression>

using namespace ql;

namespace {

bool isTheSameAfterRestart(const QString &identifier)
{
    qputenv("EXPECTED_IDENTIFIER", identifier.toUtf8());
    return test::runInChildProcess("afterRestart");
}

QString keychainItem()
{
    return *KeychainStore::passwordForAccountService("uniqueIdfa", "Quillane");
}

} // namespace

class DeviceIdentifierTest : public QObject
{
    Q_OBJECT

private slots:
    void lastsUntilItIsCleared()
    {
        const QString identifier = UUIDHandler::uniqueIdfa();
        QVERIFY(identifier.contains(QRegularExpression(R"(^zv[a-z]{20}-?\d+$)")));
        QCOMPARE(keychainItem(), identifier);
        QVERIFY(isTheSameAfterRestart(identifier));

        UUIDHandler::clearKeyChain();
        QVERIFY(UUIDHandler::uniqueIdfa() != identifier);
    }

    void staysTheSameWhileTheKeychainIsUnusableAndMovesInLater()
    {
        UUIDHandler::clearKeyChain();
        const QString vault = Home::library() + "/Keychain.json";
        QFile::remove(vault);
        QVERIFY(QDir().mkdir(vault));

        const QString identifier = UUIDHandler::uniqueIdfa();
        QCOMPARE(UUIDHandler::uniqueIdfa(), identifier);
        QVERIFY(isTheSameAfterRestart(identifier));

        QVERIFY(QDir().rmdir(vault));
        QVERIFY(isTheSameAfterRestart(identifier));
        QCOMPARE(keychainItem(), identifier);
    }

    void afterRestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QCOMPARE(UUIDHandler::uniqueIdfa(), qEnvironmentVariable("EXPECTED_IDENTIFIER"));
    }
};

QL_TEST(DeviceIdentifierTest)
#include "DeviceIdentifierTest.moc"
