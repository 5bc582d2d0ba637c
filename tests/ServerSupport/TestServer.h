#pragma once

#include "Foundation/Account/User.h"
#include "LocalServer/Server.h"

#include <QSet>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

namespace ql::test {

/// The real local server on a fresh folder, with the client pointed at it for as long as it lives.
/// It follows Clock, so Clock::setFixedTime() expires its tokens and turns its days.
class TestServer
{
public:
    /// The sample books. Each has three free chapters and then paid ones, but for the free book.
    /// Members read `serialBookId` without paying; they pay for the other two like everyone else.
    static constexpr qint64 serialBookId = 1001;
    static constexpr qint64 paidBookId = 1002;
    static constexpr qint64 freeBookId = 1003;
    static constexpr qint64 epubBookId = 1004;

    /// The data folder, the port, the clock and the interception are the fixture's to set.
    explicit TestServer(server::Options options = {});
    ~TestServer();

    QString url(const QString &path = {}) const { return m_server.baseUrl() + path; }
    /// An address on one of the outside services that the server plays.
    QString url(server::Origin origin, const QString &path) const
    {
        return m_server.baseUrl(origin) + path;
    }
    QString dataFolder() const { return m_folder.path(); }

    /// The server comes back on the same port, with what it had stored.
    void stop() { m_server.stop(); }
    void start();

    /// Adds a book whose chapter n is titled "第n章" and costs 10 coins after the free ones.
    /// Restarts the server. The header may add lines such as "woid: W100001" to the book's file.
    void addBook(qint64 id, int chapterCount, int freeChapters, const QString &header = {});

    /// Signs in as the device's guest, without the account layer, and makes that the current user.
    UserPtr signInAsGuest(const QString &device = "test-device");

    /// Credits a product, such as "quillane.coins.600" or "quillane.vip.1", to the current user.
    void buyProduct(const QString &productId);

    // In these `name` is an operation, such as "getuserinfo", or a path, such as "/chapter".

    /// Gives the response in the server's place until answerNormally().
    void answerWith(const QString &name, const server::Response &response);
    void answerWith(const QString &name, const QByteArray &body);
    void answerNormally(const QString &name);

    /// Keeps the requests for `name` waiting, unanswered, until releaseAnswers(): for what the
    /// client does before an answer comes.
    void holdAnswers(const QString &name);
    void releaseAnswers(const QString &name);

    /// The bodies of the random mode.
    static QByteArrayList randomBodies();
    /// While on, about two requests in five get one of randomBodies() in place of the answer, as
    /// a client has to live with from a server in trouble.
    void answerAtRandom(bool on);

    /// The requests that have arrived so far.
    QList<server::Request> requests(const QString &name) const;

private:
    server::Options withFixtureSettings(server::Options options);
    std::optional<server::Response> intercept(const server::Request &request);

    const QTemporaryDir m_folder;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QSet<QString> m_held;
    QHash<QString, server::Response> m_answers;
    bool m_answersAtRandom = false;
    QHash<QString, QList<server::Request>> m_requests;
    server::Server m_server;
};

} // namespace ql::test
