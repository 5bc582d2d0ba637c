#pragma once

#include <QHash>
#include <QList>

#include <functional>

namespace ql {

/// The requests that are on their way, by what they ask for, each with whoever waits for its
/// answer. Whatever asks again meanwhile joins the waiting instead of sending the request again,
/// so that taps in a row cost one request, and the one answer goes to all of them. Main thread
/// only.
template<typename Key, typename... Answer>
class InFlightRequests
{
public:
    using Completion = std::function<void(const Answer &...)>;

    /// Adds the completion, which may be null, to those that wait for the key. True when no request
    /// for it was on its way, so the caller is to send it now.
    [[nodiscard]] bool join(const Key &key, Completion completion)
    {
        const bool isNew = !m_waiting.contains(key);
        QList<Completion> &waiting = m_waiting[key];
        if (completion)
            waiting.append(std::move(completion));
        return isNew;
    }

    bool isOnItsWay(const Key &key) const { return m_waiting.contains(key); }

    /// Ends the key's request: the completions that waited for it, which its answer is to reach.
    /// A completion may ask for the key again, which sends a new request.
    QList<Completion> take(const Key &key) { return m_waiting.take(key); }

    /// Ends the key's request and gives its answer to everyone who waited.
    void answer(const Key &key, const Answer &...answer)
    {
        for (const Completion &completion : take(key))
            completion(answer...);
    }

private:
    QHash<Key, QList<Completion>> m_waiting;
};

} // namespace ql
