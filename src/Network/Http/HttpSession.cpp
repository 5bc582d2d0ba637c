/*
 * Runs requests through one QNetworkAccessManager, with up to m_maxRunning under way and the
 * others waiting in order. send() wraps a request in an Exchange, which moves from m_waiting to
 * m_running, gathers its reply in takeData() and handleFinished(), and comes to end() on success,
 * failure and cancelling alike. end() gives the slot back through release(), which starts the next
 * in line, and queues report() to call the completion. The lists have no lock, so all of this has
 * to stay on one thread.
 */
#include "Network/Http/HttpSession.h"

#include "Network/Addresses.h"
#include "Network/NetworkEntity.h"
#include "Platform/Core/ApplicationOwned.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace ql {

namespace {

/// For a body that is held in memory.
constexpr qsizetype maxBodySize = 32 << 20;

/// The system's proxies, except for this machine: a proxy could not reach the local server.
class ProxyChooser : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        if (host == "localhost" || QHostAddress(host).isLoopback())
            return {QNetworkProxy::NoProxy};
        return systemProxyForQuery(query);
    }
};

} // namespace

HttpRequest HttpRequest::fromEntity(const NetworkEntity &entity)
{
    HttpRequest request{.target = QNetworkRequest(QUrl(entity.url))};
    request.target.setHeader(QNetworkRequest::ContentTypeHeader,
                             "application/x-www-form-urlencoded");
    // A POST with empty data still sets the optional, and so stays a POST. For a GET the entity's
    // data is ignored.
    if (entity.method == HttpMethod::Post)
        request.body = entity.bodyData;
    return request;
}

QByteArray HttpAnswer::header(QByteArrayView name) const
{
    // The first match wins when a field is listed twice.
    for (const auto &[field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QMap<QString, QString> HttpAnswer::headerMap() const
{
    QMap<QString, QString> map;
    // insert() replaces, so of two fields with the same name the last one stays, unlike in
    // header(). Names that differ in case remain separate entries.
    for (const auto &[field, value] : headers)
        map.insert(QString::fromLatin1(field), QString::fromUtf8(value));
    return map;
}

/// One request, from its place in the queue to the call of its completion.
class HttpSession::Exchange : public QObject
{
public:
    Exchange(HttpSession *session, HttpRequest request, Completion completion)
        : QObject(session)
        , m_session(session)
        , m_request(std::move(request))
        , m_completion(std::move(completion))
    {
        m_silence.setSingleShot(true);
        m_silence.setTimerType(Qt::PreciseTimer);
        m_silence.setInterval(m_request.timeout);
        m_silence.callOnTimeout(this, [this] { fail(TransportError::TimedOut); });
        // Here the clock runs from the moment of queueing, so a request may time out before
        // start() has made its reply.
        if (session->m_waitingRule == Waiting::CountsAsSilence)
            m_silence.start();
    }

    void start()
    {
        QNetworkAccessManager *manager = m_session->m_manager;
        // isHead is tested first, so a body set beside it is not sent.
        m_reply = m_request.isHead ? manager->head(m_request.target)
                  : m_request.body ? manager->post(m_request.target, *m_request.body)
                                   : manager->get(m_request.target);
        connect(m_reply, &QNetworkReply::readyRead, this, &Exchange::takeData);
        connect(m_reply, &QNetworkReply::finished, this, &Exchange::handleFinished);
        // A clock that runs since queueing is not restarted: with a time-out of 20 s, a wait of 15
        // s leaves 5 s for the first data to come.
        if (!m_silence.isActive())
            m_silence.start();
    }

    void fail(TransportError kind, const QString &reason = {})
    {
        const QString address = m_request.target.url().toString(QUrl::FullyEncoded);
        end(NetworkError::transport(kind, address + ' ' + reason));
    }

    void drop()
    {
        // Cleared before end(), so that report() finds nothing to call. This also silences an
        // exchange that has ended but whose report is still queued; end() then returns at once.
        m_completion = nullptr;
        end({});
    }

private:
    void takeData()
    {
        // Each arrival restarts the clock, so a long transfer may take many times the time-out as
        // long as no single gap reaches it.
        m_silence.start();
        m_answer.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!takeHead())
            return;
        const QByteArray piece = m_reply->readAll();
        // The body of a 404, say, is gathered even when the request has a stream, so that the
        // stream sees nothing but 2xx data. The size limit applies to gathered bodies alone.
        if (!m_request.stream || !m_answer.isComplete2xx()) {
            if (m_answer.body.append(piece).size() > maxBodySize)
                fail(TransportError::TooLarge);
        } else if (!piece.isEmpty()) {
            const QVariant size = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (const NetworkError error =
                    m_request.stream(piece, size.isValid() ? size.toLongLong() : -1)) {
                end(error);
            }
        }
    }

    /// False when the request has ended over them.
    bool takeHead()
    {
        // Both takeData() and handleFinished() come here; the flag keeps onHead from being called
        // twice.
        if (std::exchange(m_hasHead, true) || m_answer.status == 0)
            return true;
        m_answer.headers = m_reply->rawHeaderPairs();
        m_answer.url = m_reply->url();
        if (m_request.onHead) {
            if (const NetworkError error = m_request.onHead(m_answer)) {
                end(error);
                return false;
            }
        }
        return true;
    }

    void handleFinished()
    {
        // Takes what is still unread. This may end the exchange, by a refusal of onHead or stream
        // or by the size limit, hence the tests of m_hasEnded below.
        if (m_reply->isOpen())
            takeData();
        if (!m_hasEnded) {
            m_answer.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            takeHead();
        }
        if (m_hasEnded)
            return;

        // Qt counts a 4xx or 5xx status among its errors, but that is an answer with a body.
        const QNetworkReply::NetworkError error = m_reply->error();
        // Qt numbers its connection and proxy errors up to UnknownProxyError, 199, and those of
        // content and server above it. A 404 gives 203 and counts as an answer; a 404 whose
        // connection breaks off midway gives a low code such as 2, and fails.
        const bool isStatusOnly =
            m_answer.status >= 400 && error > QNetworkReply::UnknownProxyError;
        if (error == QNetworkReply::NoError || isStatusOnly)
            end({});
        else
            fail(TransportError::ConnectionFailed, m_reply->errorString());
    }

    /// Frees the slot at once, and reports from the event loop so that no caller is re-entered.
    void end(const NetworkError &error)
    {
        // The first end wins; whatever comes later changes neither the error nor the slots.
        if (std::exchange(m_hasEnded, true))
            return;
        m_answer.error = error;
        m_silence.stop();
        if (m_reply) {
            // abort() emits finished(), which would lead back into handleFinished() if the reply
            // were still connected. Deletion is deferred because this may run inside one of the
            // reply's own signals.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
        // This may start the next waiting exchange before the completion of this one has run.
        m_session->release(this);
        QMetaObject::invokeMethod(this, &Exchange::report, Qt::QueuedConnection);
    }

    void report()
    {
        // The answer and the completion move into locals, and nothing of this object is touched
        // once the completion is called. The other two callbacks are released before that, with
        // whatever they captured.
        const HttpAnswer answer = std::move(m_answer);
        m_request.stream = nullptr;
        m_request.onHead = nullptr;
        deleteLater();
        if (const Completion completion = std::exchange(m_completion, nullptr))
            completion(answer);
    }

    HttpSession *const m_session;
    HttpRequest m_request;
    Completion m_completion;
    // Null until start(), so end() has to test it for a request that ends while it waits.
    QNetworkReply *m_reply = nullptr;
    QTimer m_silence;
    HttpAnswer m_answer;
    bool m_hasHead = false;
    bool m_hasEnded = false;
};

HttpSession::HttpSession(int maxRunning, Waiting waiting)
    : m_maxRunning(maxRunning)
    , m_waitingRule(waiting)
    , m_manager(new QNetworkAccessManager(this))
{
    // The manager takes ownership of the factory.
    m_manager->setProxyFactory(new ProxyChooser);
    giveToTheApplication(this);
}

// Exchanges are deleted here and not ended, so completions that are still due are not called.
HttpSession::~HttpSession()
{
    // Before the manager goes, whose replies would still report to them. Each leaves the lists as
    // it goes, so they are emptied first, and the waiting ones go too before the lists do.
    qDeleteAll(std::exchange(m_running, {}));
    qDeleteAll(std::exchange(m_waiting, {}));
}

RequestHandle HttpSession::send(HttpRequest request, const QObject *receiver, Completion completion)
{
    // Read before the request is moved into the exchange.
    const bool isSendable = isWebAddress(request.target.url());
    const QPointer<Exchange> exchange =
        new Exchange(this, std::move(request), std::move(completion));
    connect(receiver, &QObject::destroyed, exchange, &Exchange::drop);
    if (isSendable) {
        m_waiting.append(exchange);
        startWaitingExchanges();
    } else {
        // This exchange is in neither list, so release() finds nothing to remove, and the
        // completion still comes later from the event loop.
        exchange->fail(TransportError::BadAddress);
    }
    // The exchange deletes itself after its report; the QPointer is null from then on, and a late
    // cancel does nothing.
    return RequestHandle([exchange] {
        if (exchange)
            exchange->drop();
    });
}

// The joined list is a copy, which the loop needs because each fail() takes its exchange out of
// m_running. Requests that the completions send are not affected, as those run later.
void HttpSession::cancelAll()
{
    // The waiting ones first, or they would be started in the places of the others.
    for (Exchange *exchange : std::exchange(m_waiting, {}) + m_running)
        exchange->fail(TransportError::Cancelled);
}

void HttpSession::clearCookies()
{
    m_manager->setCookieJar(new QNetworkCookieJar);
}

void HttpSession::setCookieJar(QNetworkCookieJar *jar)
{
    m_manager->setCookieJar(jar);
}

void HttpSession::startWaitingExchanges()
{
    // With a limit of 2, a third request waits here until release() is called for one of the first
    // two. The limit has to be at least 1, or nothing would start.
    while (!m_waiting.isEmpty() && m_running.size() < m_maxRunning) {
        m_running.append(m_waiting.takeFirst());
        m_running.last()->start();
    }
}

void HttpSession::release(Exchange *exchange)
{
    // An exchange can end while waiting or while running, so both lists are tried; removeOne()
    // does nothing where it is absent.
    m_waiting.removeOne(exchange);
    m_running.removeOne(exchange);
    startWaitingExchanges();
}

} // namespace ql
