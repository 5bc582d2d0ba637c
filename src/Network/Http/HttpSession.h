#pragma once

#include "Network/Http/RequestHandle.h"
#include "Network/NetworkError.h"

#include <QList>
#include <QMap>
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

struct HttpAnswer;

struct HttpRequest
{
    /// The address and the headers.
    QNetworkRequest target;
    /// Makes it a POST.
    std::optional<QByteArray> body;
    /// Asks for the status and header fields alone; no body comes.
    bool isHead = false;
    /// The longest silence that is waited out.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    /// Takes the body of a 2xx answer piece by piece, with its whole size or -1, in place of
    /// HttpAnswer::body. An error that it returns ends the request.
    std::function<NetworkError(const QByteArray &piece, qint64 totalSize)> stream;
    /// Sees the status and header fields of the final answer before any of its body. An error
    /// that it returns ends the request.
    std::function<NetworkError(const HttpAnswer &head)> onHead;

    /// A form request with the entity's address, method and body, and the default time-out.
    static HttpRequest fromEntity(const NetworkEntity &entity);
};

struct HttpAnswer
{
    /// Set when no whole answer came. A status such as 404 is an answer.
    NetworkError error;
    int status = 0;
    QByteArray body;
    /// The header fields of the final answer, after any redirects, as they came.
    QList<std::pair<QByteArray, QByteArray>> headers;
    /// The address that answered last.
    QUrl url;

    bool isComplete2xx() const { return !error && status / 100 == 2; }

    /// The value of the field of that name, in any case; empty when it did not come.
    QByteArray header(QByteArrayView name) const;
    /// The fields as text, under the names that the server gave.
    QMap<QString, QString> headerMap() const;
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
