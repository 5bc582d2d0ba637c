#include "Foundation/Account/UserManager2.h"
#include "Foundation/Books/BookProviders.h"
#include "Foundation/Config/Config.h"
#include "OnlineBooks/ChapterList.h"
#include "Partners/Registration.h"
#include "Partners/WoRead/WoReadNetworkService.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"

#include <QEventLoop>
#include <QUrlQuery>

using namespace ql;
using namespace ql::test;
using namespace ql::WoReadNetworkService;

namespace {

const QString tokenPath = "/rest/apiread/user/container/11";
const QString informationPath = "/rest/apiread/cnt/contentinfo/11";

struct Answer
{
    NetworkError error;
    QJsonObject body;
};

WoReadRequest bookRequest()
{
    WoReadRequest request;
    request.clientid = "qy-client-1";
    request.channelid = "qy-channel-1";
    request.cntindex = "W100001";
    return request;
}

Answer askInformation(const WoReadRequest &request = bookRequest())
{
    QEventLoop loop;
    std::optional<Answer> answer;
    doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(
        addressOf(WoReadPath::BookInformation), request,
        [&](const NetworkError &error, const QJsonObject &body) {
            answer = Answer{error, body};
            loop.quit();
        });
    if (!answer)
        loop.exec();
    return *answer;
}

/// The error of loading the book's next page of chapters.
NetworkError loadNextPage(const BookPtr &book)
{
    QEventLoop loop;
    std::optional<NetworkError> error;
    loadChapterListCompletion(book, [&](const BookPtr &, const NetworkError &failure, bool) {
        error = failure;
        loop.quit();
    });
    if (!error)
        loop.exec();
    return *error;
}

QByteArray expiredToken()
{
    return R"({"code":"9999","innercode":"1002","message":"access token已过期"})";
}

} // namespace

class WoReadClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPartners(); }
    void cleanup() { Config::setForThisRun("woReadSecret", {}); }

    /// The stand-in checks each passcode against its own copy of the secret, so a call that it
    /// answers was signed right.
    void fetchesATokenOnceAndSignsEveryCall()
    {
        TestServer server;
        server.signInAsGuest();
        const Answer first = askInformation();
        QVERIFY2(!first.error, qPrintable(first.error.localizedDescription));
        QCOMPARE(first.body["authorname"].toString(), "顾知白");
        QVERIFY(!askInformation().error);

        QCOMPARE(server.requests(tokenPath).size(), 1);
        const QList<server::Request> calls = server.requests(informationPath);
        QCOMPARE(calls.size(), 2);
        QVERIFY(server.requests(tokenPath).first().text("access_token").isEmpty());
        QCOMPARE(calls.first().text("access_token"),
                 UserManager2::cachedUser()->woReadAccounts.first().accessToken);
    }

    void renewsAnExpiredTokenOnceWithoutAWord()
    {
        TestServer server;
        server.signInAsGuest();
        QVERIFY(!askInformation().error);
        (void)bodyAt(Config::serviceHost("woReadHost", Config::LocalService::WoRead)
                     + "/control/expire-tokens");
        QVERIFY(!askInformation().error);
        QCOMPARE(server.requests(tokenPath).size(), 2);
        QCOMPARE(UserManager2::cachedUser()->woReadAccounts.size(), 1);
    }

    void givesASecondExpiryToTheCaller()
    {
        TestServer server;
        server.signInAsGuest();
        server.answerWith(informationPath, expiredToken());
        const Answer answer = askInformation();
        QCOMPARE(answer.error.code, 9999);
        QCOMPARE(server.requests(informationPath).size(), 2);
        QCOMPARE(server.requests(tokenPath).size(), 2);
    }

    void neverRenewsForTheTokenCallItself()
    {
        TestServer server;
        server.signInAsGuest();
        server.answerWith(tokenPath, expiredToken());
        QCOMPARE(askInformation().error.code, kNoAccessToken);
        QCOMPARE(server.requests(tokenPath).size(), 1);
        QVERIFY(server.requests(informationPath).isEmpty());
    }

    void refusesAPasscodeOfAnotherSecret()
    {
        TestServer server;
        server.signInAsGuest();
        Config::setForThisRun("woReadSecret", "Other123");
        QCOMPARE(askInformation().error.code, kNoAccessToken);
        QVERIFY(UserManager2::cachedUser()->woReadAccounts.isEmpty());
    }

    void isOffWithoutASecret()
    {
        TestServer server;
        server.signInAsGuest();
        Config::setForThisRun("woReadSecret", "");
        QVERIFY(!isAvailable());
        auto book = std::make_shared<Book>();
        book->bookSource = BookSourceType::WoRead;
        book->woid = "W100001";
        QVERIFY(loadNextPage(book));
        QVERIFY(server.requests(tokenPath).isEmpty());
    }

    void asksNothingWithNobodySignedIn()
    {
        TestServer server;
        UserManager2::cacheUser(std::make_shared<User>());
        QCOMPARE(askInformation().error.code, kNoAccessToken);
        QVERIFY(server.requests(tokenPath).isEmpty());
    }

    /// A token that comes after another account has signed in is not that account's.
    void keepsATokenForTheAccountThatAskedOnly()
    {
        TestServer server;
        const UserPtr first = server.signInAsGuest();
        QEventLoop loop;
        std::optional<bool> stored;
        getAccessTokenWithClientIdWithChannelIdWithBlock("qy-client-1", "qy-channel-1",
                                                         [&](bool succeeded) {
                                                             stored = succeeded;
                                                             loop.quit();
                                                         });
        auto second = std::make_shared<User>(*first);
        second->unId = "another-account";
        UserManager2::cacheUser(second);
        if (!stored)
            loop.exec();
        QCOMPARE(stored, false);
        QVERIFY(UserManager2::cachedUser()->woReadAccounts.isEmpty());
    }

    /// A page of the list that is not the service's JSON is a failure, not "no new chapters".
    void reportsAChapterListPageThatIsNoAnswer()
    {
        TestServer server;
        server.signInAsGuest();
        server.answerWith("/rest/apiread/cnt/chapters/11", QByteArray("<html>维护中</html>"));
        auto book = std::make_shared<Book>();
        book->bid = 2001;
        book->bookSource = BookSourceType::WoRead;
        book->woid = "W100001";
        book->cwoid = "qy-client-1";
        book->cwochid = "qy-channel-1";
        book->isTempBook = true;
        QVERIFY(loadNextPage(book));
        QVERIFY(book->chapters.isEmpty());
    }

    void buildsPageAddressesOnItsHostWithTheToken()
    {
        TestServer server;
        WoReadRequest request = bookRequest();
        request.accessToken = "abc";
        request.othBackUrl = "QuillaneWoRead";
        const QUrl bind(
            WoReadNetworkDefine::woReadWebBindPhoneUrlWithWoReadRequestIsBind(request, false));
        QCOMPARE(bind.path(), "/api/bindOper.action");
        const QUrlQuery query(bind);
        QCOMPARE(query.queryItemValue("actionFlag"), "2");
        QCOMPARE(query.queryItemValue("accessToken"), "abc");
        QCOMPARE(query.queryItemValue("keyversion"), "1");
        QVERIFY(!query.hasQueryItem("access_token"));
    }
};

QL_TEST(WoReadClientTest)
#include "WoReadClientTest.moc"
