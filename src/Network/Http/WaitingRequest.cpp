/*
 * Makes a blocking request by running a local event loop on the calling thread until the reply
 * finishes or a limit is met. The handlers merely note the reason in givenUp and quit the loop;
 * the reply is judged afterwards, first by that reason, then by size and by Qt's error. The
 * manager lives for one call, so no cookies pass between calls.
 */
#include "Network/Http/WaitingRequest.h"

#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Queues.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace ql {

namespace {

// The end of the application is noticed within about this time while the loop runs.
constexpr std::chrono::milliseconds terminationPoll(100);

HttpAnswer failure(TransportError kind, const QNetworkRequest &target, const QString &reason = {})
{
    return {.error = NetworkError::transport(kind, target.url().toString(QUrl::FullyEncoded) + ' '
                                                       + reason)};
}

} // namespace

HttpAnswer sendAndWait(const HttpRequest &request, qsizetype maxBodySize)
{
    Q_ASSERT(!isMainThread());
    if (LifeCycle::hasBegunTerminating())
        return failure(TransportError::Cancelled, request.target);

    QNetworkAccessManager manager;
    QNetworkReply *reply =
        request.body ? manager.post(request.target, *request.body) : manager.get(request.target);
    QEventLoop loop;
    std::optional<TransportError> givenUp;
    auto giveUp = [&](TransportError kind) {
        givenUp = kind;
        loop.quit();
    };
    HttpAnswer answer;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        answer.body.append(reply->readAll());
        if (answer.body.size() > maxBodySize)
            giveUp(TransportError::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout(&loop, [&] { giveUp(TransportError::TimedOut); });
    // Not restarted when data comes, unlike the timer of HttpSession, so a slow but steady body is
    // cut off too.
    deadline.start(request.timeout);
    QTimer poll;
    poll.callOnTimeout(&loop, [&] {
        if (LifeCycle::hasBegunTerminating())
            giveUp(TransportError::Cancelled);
    });
    poll.start(terminationPoll);
    // If the reply has finished already, its signal may have passed, and the loop would run on
    // until the deadline.
    if (!reply->isFinished())
        loop.exec();

    // Deletes the reply on each return below, and before the manager, which was declared earlier.
    const std::unique_ptr<QNetworkReply> owned(reply);
    if (givenUp) {
        reply->abort();
        return failure(*givenUp, request.target);
    }
    // Data that came with the end may still be unread, so the size is tested again. A body of
    // exactly maxBodySize passes.
    answer.body.append(reply->readAll());
    if (answer.body.size() > maxBodySize)
        return failure(TransportError::TooLarge, request.target);
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt counts a 4xx or 5xx status among its errors, but that is an answer with a body.
    const QNetworkReply::NetworkError error = reply->error();
    // A 500 gives Qt's error 401, above UnknownProxyError at 199, and so is returned with its
    // body.
    const bool isStatusOnly = answer.status >= 400 && error > QNetworkReply::UnknownProxyError;
    if (error != QNetworkReply::NoError && !isStatusOnly)
        return failure(TransportError::ConnectionFailed, request.target, reply->errorString());
    // The headers and url are not filled in, so header() finds nothing in this answer.
    return answer;
}

} // namespace ql
