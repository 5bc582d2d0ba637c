/*
 * Runs the local server on a temporary folder and points the client's addresses at it until the
 * fixture is destroyed. Requests pass through intercept(), which logs them, waits while their name
 * is held, and then gives a random body, a canned response or nothing, in which case the server
 * answers itself. The tests' calls and intercept() share the holds, answers and log under m_mutex,
 * and releasing a hold wakes the waiting requests through m_released.
 */
#include "ServerSupport/TestServer.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/Calls.h"
#include "Support/Files.h"

#include <QRandomGenerator>
#include <QUuid>

namespace ql::test {

// m_server is the last member, so the folder, the mutex and the maps exist before
// withFixtureSettings() uses the folder and before intercept() can run. They also outlive the
// server on destruction.
TestServer::TestServer(server::Options options)
    : m_server(withFixtureSettings(std::move(options)))
{
    start();
}

namespace {

// bounded(100) gives 0 to 99, so 0 to 39 pick a random body and 40 to 99 go on to the usual
// answer.
constexpr int randomPercent = 40;

constexpr std::pair<Config::LocalService, server::Origin> playedServices[] = {
    {Config::LocalService::OpenWeb, server::Origin::OpenWeb},
    {Config::LocalService::WoRead, server::Origin::WoRead},
    {Config::LocalService::HeRead, server::Origin::HeRead},
};

} // namespace

TestServer::~TestServer()
{
    {
        // Requests still held would otherwise wait on while the members are torn down. The lock
        // ends before the wake-up, since a woken request needs the mutex to look at m_held again.
        const std::lock_guard lock(m_mutex);
        m_held.clear();
    }
    m_released.notify_all();
    // These addresses are process-wide, so a test that follows would otherwise still be sent to a
    // server that is gone.
    Config::setLocalServerAddress({});
    for (const auto &[service, origin] : playedServices)
        Config::setLocalServiceAddress(service, {});
    Config::setLocalServiceAddress(Config::LocalService::TextMessageCarrier, {});
}

void TestServer::start()
{
    if (!m_server.start())
        qFatal("The test server did not start");
    Config::setLocalServerAddress(url());
    for (const auto &[service, origin] : playedServices)
        Config::setLocalServiceAddress(service, m_server.baseUrl(origin));
    // The carrier shares HeRead's origin and differs by its path, so it has no row in
    // playedServices.
    Config::setLocalServiceAddress(Config::LocalService::TextMessageCarrier,
                                   m_server.baseUrl(server::Origin::HeRead)
                                       + server::kCarrierMessagePath);
}

void TestServer::addBook(qint64 id, int chapterCount, int freeChapters, const QString &header)
{
    // Both %1 take the id: addBook(7, 2, 1) writes "id: 7", "title: 测试书7" and "free: 1". The
    // header goes in last, so a % sequence in it is not taken for a place to fill.
    QString text = QString("id: %1\ntitle: 测试书%1\nprice: 10\nfree: %2\n%3\n")
                       .arg(id)
                       .arg(freeChapters)
                       .arg(header);
    for (int number = 1; number <= chapterCount; ++number)
        text += QString("第%1章\n这是第%1章的正文。\n").arg(number);
    writeFile(m_folder.filePath(QString("catalogue/%1.txt").arg(id)), text.toUtf8());
    start();
}

UserPtr TestServer::signInAsGuest(const QString &device)
{
    const UserPtr user = call(NetworkService::visitorLoginWithRequestCompletionBlcok,
                              LoginAndRegisterRequest{.idfa = device})
                             .resultModel;
    if (!user)
        qFatal("The test server refused a guest");
    // "书友12" becomes "traveller12". This is done before the user is cached as the current one.
    user->unId = QString(user->un).replace("书友", "traveller");
    UserManager2::cacheUser(user);
    return user;
}

void TestServer::buyProduct(const QString &productId)
{
    // A new UUID for each call makes two purchases of the same product two separate orders.
    const AppleOrderModel order = orderOf(productId, QUuid::createUuid().toString());
    if (!call(NetworkService::iAPAuthWithRequestCompletionBlcok, order).isSucceed)
        qFatal("The test server refused a receipt");
}

void TestServer::answerWith(const QString &name, const server::Response &response)
{
    const std::lock_guard lock(m_mutex);
    m_answers.insert(name, response);
}

void TestServer::answerWith(const QString &name, const QByteArray &body)
{
    // The other overload takes the lock. Taking it here as well would deadlock, as std::mutex is
    // not recursive.
    answerWith(name, server::Response{.contentType = "application/json", .body = body});
}

void TestServer::answerNormally(const QString &name)
{
    const std::lock_guard lock(m_mutex);
    m_answers.remove(name);
}

void TestServer::holdAnswers(const QString &name)
{
    const std::lock_guard lock(m_mutex);
    // Holds are a set and are not counted: after two holds of one name, a single release lets its
    // requests go.
    m_held.insert(name);
}

void TestServer::releaseAnswers(const QString &name)
{
    {
        const std::lock_guard lock(m_mutex);
        m_held.remove(name);
    }
    m_released.notify_all();
}

QByteArrayList TestServer::randomBodies()
{
    return {
        R"({"rs": 1, "em": "", "dt": [{"id": 19, "iAdvType": 6}]})",
        R"({"dd": 1})",
        R"({"rs": 1, "em": "", "dt": {"id": 19, "ipe": 6}})",
        R"(["234fasf", "cd32dsdf"])",
        R"([""])",
    };
}

void TestServer::answerAtRandom(bool on)
{
    const std::lock_guard lock(m_mutex);
    m_answersAtRandom = on;
}

QList<server::Request> TestServer::requests(const QString &name) const
{
    const std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, or an empty list for a name that has not been asked for.
    return m_requests.value(name);
}

server::Options TestServer::withFixtureSettings(server::Options options)
{
    options.dataFolder = m_folder.path();
    options.now = Clock::now;
    // The operators' stand-ins check what the client sends against the client's own settings.
    if (options.woReadSecret.isNull())
        options.woReadSecret = Config::text("woReadSecret");
    if (options.heReadServiceNumber.isNull())
        options.heReadServiceNumber = Config::text("heReadServiceNumber");
    options.intercept = [this](const server::Request &request) { return intercept(request); };
    return options;
}

std::optional<server::Response> TestServer::intercept(const server::Request &request)
{
    // A request with an "op" parameter goes by that name even if its path has a canned answer too.
    const QString name = request.parameters.value("op", request.path);
    std::unique_lock lock(m_mutex);
    // Logged before the wait, so a test can see that a held request has arrived.
    m_requests[name].append(request);
    // Waiting gives up the mutex, so releaseAnswers() can get in. The condition is checked again
    // on each wake-up because notify_all() also wakes requests held under other names.
    m_released.wait(lock, [&] { return !m_held.contains(name); });
    if (m_answersAtRandom && QRandomGenerator::global()->bounded(100) < randomPercent) {
        const QByteArrayList bodies = randomBodies();
        return server::Response{
            .contentType = "application/json",
            .body = bodies[QRandomGenerator::global()->bounded(qsizetype(bodies.size()))]};
    }
    // Looked up after the wait, so an answer set during the hold still counts. The random mode
    // comes first and can override it.
    return m_answers.contains(name) ? std::optional(m_answers[name]) : std::nullopt;
}

} // namespace ql::test
