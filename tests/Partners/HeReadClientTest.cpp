#include "Foundation/Config/Config.h"
#include "Partners/HeRead/HeReadCookieJar.h"
#include "Partners/HeRead/HeReadNetworkService.h"
#include "Partners/HeRead/QLHeReaderController.h"
#include "Partners/PartnerAddresses.h"
#include "Support/Test.h"

#include <QNetworkCookie>
#include <QUrlQuery>

using namespace ql;
using namespace ql::HeReadNetworkService;

namespace {

constexpr QLatin1String site("http://127.0.0.3:4100");

} // namespace

class HeReadClientTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Config::setForThisRun("heReadHost", QString(site)); }
    void cleanup()
    {
        Config::setForThisRun("heReadHost", {});
        Config::setForThisRun("heReadServiceNumber", {});
    }

    /// Only the two segments of the path take the ids, each escaped: a host or a query that
    /// happens to hold "bid" or "cid" stays as it is.
    void fillsTheChapterPathOnly()
    {
        Config::setForThisRun("heReadHost", "http://bidcid.example");
        std::optional<HeReadRequest> request = HeReadRequest{};
        request->bid = "20/0";
        request->cid = "1 2";
        request->page = "1";
        request->cm = "M3000001";
        const NetworkEntity entity =
            getNetworkEntityFromRequestWithUrl(request, baseAddress() + Page::chapter);
        const QUrl url(entity.url);
        QCOMPARE(url.host(), "bidcid.example");
        QCOMPARE(url.path(QUrl::FullyEncoded), "/r/20%2F0/1%202/index.htm");
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue("cm"), "M3000001");
        QCOMPARE(query.queryItemValue("vt"), "9");
        QVERIFY(!query.hasQueryItem("bid") && !query.hasQueryItem("cid"));
        QVERIFY(!request->bid && !request->cid);
    }

    void buildsCompleteAndEmptyAddresses_data()
    {
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<bool>("isComplete");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sent");
        QTest::newRow("complete") << true << true << "http://s/o?a=1"
                                  << "http://s/o?a=1&vt=9";
        QTest::newRow("complete with vt") << true << true << "http://s/o?a=1&vt=9"
                                          << "http://s/o?a=1&vt=9";
        QTest::newRow("no field") << true << false << "http://s/p?"
                                  << "http://s/p?vt=9";
        QTest::newRow("no record") << false << false << "http://s/p?"
                                   << "http://s/p?vt=9";
    }

    void buildsCompleteAndEmptyAddresses()
    {
        QFETCH(bool, hasRecord);
        QFETCH(bool, isComplete);
        QFETCH(QString, address);
        QFETCH(QString, sent);
        std::optional<HeReadRequest> request;
        if (hasRecord)
            request = HeReadRequest{};
        if (isComplete)
            request->completionURL = "yes";
        QCOMPARE(getNetworkEntityFromRequestWithUrl(request, address).url, sent);
    }

    void parsesAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("content");
        QTest::newRow("plain") << QByteArray(R"({"content":"一段"})") << "一段";
        QTest::newRow("raw tab and line feed")
            << QByteArray("{\"content\":\"一\t段\n话\"}") << "一段话";
        QTest::newRow("html page") << QByteArray("<html>维护</html>") << QString();
        QTest::newRow("not an object") << QByteArray("[1,2]") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void parsesAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, content);
        const std::optional<QJsonObject> answer = processingTheReturnedDataWithUrlType(body);
        QCOMPARE(answer.has_value(), !content.isNull());
        if (answer)
            QCOMPARE((*answer)["content"].toString(), content);
    }

    /// Two empty texts are equal, but an empty number names no service.
    void matchesOnlyTheServiceNumber_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("smsTo");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "10658080"
                              << "10658080" << true;
        QTest::newRow("other") << "10658080"
                               << "10086" << false;
        QTest::newRow("no smsTo") << "10658080"
                                  << "" << false;
        QTest::newRow("no setting") << ""
                                    << "" << false;
    }

    void matchesOnlyTheServiceNumber()
    {
        QFETCH(QString, setting);
        QFETCH(QString, smsTo);
        QFETCH(bool, matches);
        Config::setForThisRun("heReadServiceNumber", setting);
        QCOMPARE(isServiceNumber(smsTo), matches);
    }

    void keepsAnswersPathsOnTheSite_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isKept");
        QTest::newRow("order") << "/r/p/order.jsp?bid=1&cid=2" << true;
        QTest::newRow("user info") << "@other.host/r/p/order.jsp" << false;
        QTest::newRow("port") << ":9999/r/p/order.jsp" << false;
        QTest::newRow("host suffix") << ".other.host/r" << false;
        QTest::newRow("empty") << "" << false;
    }

    void keepsAnswersPathsOnTheSite()
    {
        QFETCH(QString, path);
        QFETCH(bool, isKept);
        QCOMPARE(siteAddress(site, path).has_value(), isKept);
    }

    void cleansChapterText()
    {
        QCOMPARE(QLHeReaderController::cleanedChapterText(
                     "<p>一&nbsp;二</p><br/>三<br>四<span>五</span>"),
                 "\n一二\n\n三\n四\n五\n");
    }

    /// Only the site's cookies are kept, and what is kept comes back once, beside the live ones.
    void keepsTheSitesCookiesAcrossLaunches()
    {
        {
            HeReadCookieJar jar{QString(site)};
            QVERIFY(jar.setCookiesFromUrl(QNetworkCookie::parseCookies("hesession=one; Path=/; "
                                                                       "Max-Age=3600"),
                                          QUrl(QString(site) + "/sso/smsautoLogin")));
            QVERIFY(jar.setCookiesFromUrl(QNetworkCookie::parseCookies("store=two; Path=/"),
                                          QUrl("http://127.0.0.1:4100/")));
            jar.flush();
        }
        HeReadCookieJar restored{QString(site)};
        const QList<QNetworkCookie> cookies = restored.cookiesForUrl(QUrl(QString(site) + "/r"));
        QCOMPARE(cookies.size(), 1);
        QCOMPARE(cookies.first().value(), "one");
        QVERIFY(restored.cookiesForUrl(QUrl("http://127.0.0.1:4100/")).isEmpty());
    }
};

QL_TEST(HeReadClientTest)
#include "HeReadClientTest.moc"
