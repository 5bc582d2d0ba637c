#pragma once

#include "Platform/Secrets/Vault.h"

#include <QHash>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace ql {

/// Stands before a vault that may hang. It asks on another thread and waits only so long; until
/// the late answer has come, further calls fail at once. What it has read or written it remembers.
class ImpatientVault : public Vault
{
public:
    ImpatientVault(std::shared_ptr<Vault> slowVault, std::chrono::milliseconds patience);

    Result<QString> read(const QString &key) override;
    Status write(const QString &key, const QString &secret) override;
    Status remove(const QString &key) override;

private:
    using Request = std::function<Result<QString>(Vault &)>;

    /// `request` returns what the item holds afterwards.
    Result<QString> ask(const QString &key, Request request);

    std::shared_ptr<Vault> m_slowVault;
    std::chrono::milliseconds m_patience;
    std::future<Result<QString>> m_answer;
    QHash<QString, QString> m_known;
};

} // namespace ql
