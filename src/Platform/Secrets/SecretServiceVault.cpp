/*
 * Turns QtKeychain's asynchronous jobs into blocking calls: each operation sets up a job on its
 * own stack and runs it in a nested event loop until it has finished. The vault's id goes before
 * the item's key, as in "main/token", which keeps vaults apart under the one service name.
 */
#include "Platform/Secrets/SecretServiceVault.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace ql {

namespace {

constexpr QLatin1String kServiceName("Quillane");

/// A missing item is no failure.
Status runToEnd(QKeychain::Job &job, const QString &vaultId, const QString &key)
{
    // The job belongs to the caller's stack and is still asked for its error and text after it has
    // finished, so it must not delete itself.
    job.setAutoDelete(false);
    job.setKey(vaultId + '/' + key);

    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();

    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        return Failure{job.errorString()};
    return success;
}

} // namespace

SecretServiceVault::SecretServiceVault(QString id)
    : m_id(std::move(id))
{}

Result<QString> SecretServiceVault::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(kServiceName);
    if (const Status status = runToEnd(job, m_id, key); !status)
        return status.failure();
    // runToEnd() lets a missing entry pass as success, so the error is looked at again to give the
    // null text that read() promises.
    return job.error() == QKeychain::EntryNotFound ? QString() : job.textData();
}

Status SecretServiceVault::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(kServiceName);
    job.setTextData(secret);
    return runToEnd(job, m_id, key);
}

Status SecretServiceVault::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(kServiceName);
    return runToEnd(job, m_id, key);
}

} // namespace ql
