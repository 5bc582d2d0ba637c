/*
 * Answers from memory what it has read or written, and otherwise hands the call to one background
 * thread and waits no longer than the given patience. Each operation becomes a request that
 * returns the item's content afterwards, so ask() can wait, remember and report for all three. A
 * request that overruns goes on running, and its future bars new requests until it is ready.
 */
#include "Platform/Secrets/ImpatientVault.h"

#include <QThreadPool>

namespace ql {

namespace {

/// One lasting thread, since QtKeychain's job queue stays on the thread that first used it.
/// It is no WorkQueue and is never destroyed: the process must be able to end while it hangs.
QThreadPool &vaultThread()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        created->setExpiryTimeout(-1);
        return created;
    }();
    return *pool;
}

Result<QString> contentAfter(const Status &change, const QString &content)
{
    if (!change)
        return change.failure();
    return content;
}

Status statusOf(const Result<QString> &result)
{
    if (!result)
        return result.failure();
    return success;
}

} // namespace

ImpatientVault::ImpatientVault(std::shared_ptr<Vault> slowVault, std::chrono::milliseconds patience)
    : m_slowVault(std::move(slowVault))
    , m_patience(patience)
{}

Result<QString> ImpatientVault::read(const QString &key)
{
    if (m_known.contains(key))
        return m_known.value(key);
    return ask(key, [key](Vault &vault) { return vault.read(key); });
}

Status ImpatientVault::write(const QString &key, const QString &secret)
{
    return statusOf(ask(key, [key, secret](Vault &vault) {
        return contentAfter(vault.write(key, secret), secret);
    }));
}

Status ImpatientVault::remove(const QString &key)
{
    // A removed item is remembered as a null text, so a later read reports it missing without
    // asking.
    return statusOf(ask(key, [key](Vault &vault) { return contentAfter(vault.remove(key), {}); }));
}

Result<QString> ImpatientVault::ask(const QString &key, Request request)
{
    const Failure noAnswer{"The keyring does not answer"};
    // The future is invalid before the first request and after get(), so this holds back callers
    // only behind an overdue answer. Once that answer is ready, it is dropped unread and the new
    // request takes its place.
    if (m_answer.valid() && m_answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return noAnswer;

    auto promise = std::make_shared<std::promise<Result<QString>>>();
    m_answer = promise->get_future();
    // Forgotten before the request starts: if a write overruns, the vault may hold the old or the
    // new text, and the next read must ask.
    m_known.remove(key);
    // The task shares ownership of the promise and the vault, so it can still finish after the
    // wait was given up.
    vaultThread().start([promise, vault = m_slowVault, request = std::move(request)] {
        promise->set_value(request(*vault));
    });
    if (m_answer.wait_for(m_patience) != std::future_status::ready)
        return noAnswer;

    const Result<QString> content = m_answer.get();
    if (content)
        m_known.insert(key, *content);
    return content;
}

} // namespace ql
