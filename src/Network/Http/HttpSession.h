#pragma once

#include "Network/Http/RequestHandle.h"
#include "Network/NetworkError.h"

#include <QList>
#include <QNetworkRequest>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkCookieJar;

namespace ql {

struct NetworkEntity;

inline constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(20);

struct HttpRequest
{
    /// The address and the headers.
    QNetworkRequest target;
    /// Makes it a POST.
    std::optional<QByteArray> body;
    /// The longest silence that is waited out.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    /// Takes the body of a 2xx answer piece by piece, with its whole size or -1, in place of
    /// HttpAnswer::body. An error that it returns ends the request.
    std::function<NetworkError(const QByteArray &piece, qint64 totalSize)> stream;

    /// A form request with the entity's address, method and body, and the default time-out.
    static HttpRequest fromEntity(const NetworkEntity &entity);
};

struct HttpAnswer
{
    /// Set when no whole answer came. A status such as 404 is an answer.
    NetworkError error;
    int status = 0;
    QByteArray body;

    bool isComplete2xx() const { return !error && status / 100 == 2; }
};

/// Sends http(s) requests, a few at a time and in order, with cookies of its own that end with
/// the process. It belongs to the application and to the main thread.
class HttpSession : public QObject
{
public:
    using Completion = std::function<void(const HttpAnswer &)>;

    /// Whether the time that a request waits for its turn counts towards its time-out.
    enum class Waiting { Unlimited, CountsAsSilence };

    explicit HttpSession(int maxRunning, Waiting waiting = Waiting::Unlimited);
    ~HttpSession() override;

    /// Calls `completion` once, never before this returns. When `receiver` goes, so does the
    /// request, without a call.
    RequestHandle send(HttpRequest request, const QObject *receiver, Completion completion);

    /// Ends every request made so far; each completion soon gets TransportError::Cancelled.
    void cancelAll();

    void clearCookies();
    /// Keeps the cookies in this jar from now on, and owns it.
    void setCookieJar(QNetworkCookieJar *jar);

private:
    class Exchange;

    void startWaitingExchanges();
    void release(Exchange *exchange);

    const int m_maxRunning;
    const Waiting m_waitingRule;
    QNetworkAccessManager *const m_manager;
    QList<Exchange *> m_waiting;
    QList<Exchange *> m_running;
};

} // namespace ql
