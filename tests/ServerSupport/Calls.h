#pragma once

#include "Network/NetworkService.h"
#include "Network/Records/AppleOrderModel.h"

#include <QEventLoop>

#include <optional>

namespace ql::test {

/// What an operation's completion was given.
template<typename Result>
struct Outcome : Result
{
    NetworkError error;
};

/// Runs an operation of NetworkService to its end, which its time-out guarantees.
template<typename Result>
Outcome<Result>
awaitCompletion(const std::function<void(NetworkService::Completion<Result>)> &start)
{
    QEventLoop loop;
    std::optional<Outcome<Result>> outcome;
    start([&](const NetworkError &error, const Result &result) {
        outcome = Outcome<Result>{result, error};
        loop.quit();
    });
    if (!outcome)
        loop.exec();
    return outcome.value();
}

template<typename Request, typename Model>
auto call(const ServerOperation<Request, Model> &operation,
          const std::type_identity_t<Request> &request = {})
{
    using Result = ServerOperation<Request, Model>::Result;
    return awaitCompletion<Result>(std::bind_front(operation, request));
}

template<typename Request, typename Result>
Outcome<Result> call(void (*operation)(const Request &, NetworkService::Completion<Result>),
                     const std::type_identity_t<Request> &request)
{
    return awaitCompletion<Result>(std::bind_front(operation, request));
}

/// The body of the answer to a plain GET, whatever its status.
QByteArray bodyAt(const QString &url);

/// The current user's coins as the server counts them; -1 when it gives none.
qint64 balanceOnServer();

/// An order with the receipt that the local server accepts for it.
AppleOrderModel orderOf(const QString &productId, const QString &transactionId);

} // namespace ql::test
