/*
 * Keeps one device identifier for the whole process behind a mutex. The first uniqueIdfa() loads
 * it from the keychain or makes one with idfa(), and later calls answer from memory until
 * clearKeyChain() empties it. idfa(), idfv() and macaddress() touch none of this shared state.
 */
#include "Foundation/Device/UUIDHandler.h"

#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Keychain.h"

#include <QRandomGenerator>
#include <QSysInfo>
#include <QUuid>

#include <mutex>

namespace ql::UUIDHandler {

namespace {

constexpr QLatin1String kAccount("uniqueIdfa");
constexpr QLatin1String kService("Quillane");
constexpr QLatin1String kStandInKey("uniqueIdfaAwaitingKeychain");

std::mutex identifierMutex;
QString identifier;

// Call it with identifierMutex held, or two threads could each make an identifier of their own.
QString loadOrCreate()
{
    const Result<QString> stored = KeychainStore::passwordForAccountService(kAccount, kService);
    if (stored && !stored->isEmpty())
        return *stored;

    const QString standIn = UserDefaults::value(kStandInKey, idfa()).toString();
    // After a failed read nothing is written to the keychain, since an identifier that could not
    // be read may still be there.
    if (stored && KeychainStore::storePasswordForAccountService(kAccount, standIn, kService))
        UserDefaults::remove(kStandInKey);
    else
        UserDefaults::setValue(kStandInKey, standIn);
    return standIn;
}

} // namespace

QString uniqueIdfa()
{
    const std::scoped_lock lock(identifierMutex);
    if (identifier.isEmpty())
        identifier = loadOrCreate();
    return identifier;
}

void clearKeyChain()
{
    const std::scoped_lock lock(identifierMutex);
    identifier.clear();
    UserDefaults::remove(kStandInKey);
    if (const Status status = KeychainStore::deleteItemForAccountService(kAccount, kService);
        !status)
        qWarning("The device identifier stays: %s", qUtf8Printable(status.failure().message));
}

QString idfa()
{
    constexpr int kLetterCount = 20;
    QString letters;
    for (int i = 0; i < kLetterCount; ++i)
        letters += QChar(QRandomGenerator::system()->bounded('a', 'z' + 1));
    return "zv" + letters + QString::number(static_cast<qint32>(Clock::now().toSecsSinceEpoch()));
}

QString idfv()
{
    // Both steps are name-based hashes, so the same machine id gives the same UUID again and
    // nothing has to be stored.
    const QUuid vendor = QUuid::createUuidV5(QUuid(), QString(kService));
    return QUuid::createUuidV5(vendor, QSysInfo::machineUniqueId())
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

QString macaddress()
{
    return DeviceInfo::hardwareAddress().remove(':').toUpper();
}

} // namespace ql::UUIDHandler
