/*
 * Builds requests through the network service's request objects without sending them, and compares
 * address, method and body with literal text. `signIn` caches a user whose token then appears as
 * `tk` in the requests that carry one. Qt Test runs the slots in the order of their declaration
 * and nothing here signs out again, so the test without a token has to stay ahead of those that
 * sign in. The last two tests look at store addresses: which key they carry, and which addresses
 * count as the store's.
 */
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Network/Addresses.h"
#include "Network/NetworkService.h"
#include "Network/Records/AppleOrderModel.h"
#include "Network/StoreAddresses.h"
#include "Support/Test.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

using namespace ql;
using namespace ql::NetworkService;

namespace {

/// The address without its host, the common parameters and the device's.
QString ownPart(const NetworkEntity &entity)
{
    // The `=` after the group makes a key match as a whole: `&isft=0` goes while `&isfc=0` stays.
    // A parameter directly after the `?` has no `&` before it and stays too.
    static const QRegularExpression shared("&(cid|vsn|ak|apptype|isft|os|osv|mod|res)=[^&]*");
    return QString(entity.url).remove("https://books.test").remove(shared);
}

} // namespace

class OperationRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Config::setForThisRun("contentHost", "https://books.test/"); }

    // Compares the full address, so the common parameters that `ownPart` strips elsewhere are
    // checked here.
    void sendsNoTokenBeforeSignIn()
    {
        QCOMPARE(getUserinfoWithRequestCompletionBlcok.entity({}).url,
                 "https://books.test/v1/user/?vw=nml&op=getuserinfo"
                 "&ak=ocx_kpw&apptype=1&cid=0&isft=0&vsn=1000000");
    }

    void writesEachValueEscapedOnce()
    {
        signIn();
        // Both volume requests get the same query, so their addresses differ only by what each
        // makes of it. The 70 becomes `vid` and `svid`, the 3 `oid` and `soid`.
        const VolumePaymentInfoRequest query{"7", "70", "3", "20", "false", "amt"};
        // A second escaping would show: `&` becomes `%26`, and another pass would make that
        // `%2526`. An empty `idfa` is left out and the `mac` fills `imei`, while `dt` and `ch`
        // stay in the address without a value. A `tk` given by the caller gives way to the
        // signed-in user's.
        const std::pair<NetworkEntity, const char *> cases[] = {
            {userLoginWithRequestCompletionBlcok.entity(
                 {.userName = "书 a", .password = "a&b#c%1+="}),
             "/v1/system/?vw=nml&op=login&dt=&lw=ul&pw=a%26b%23c%251%2B%3D&un=%E4%B9%A6%20a"},
            {thirdLoginWithRequestCompletionBlcok.entity(
                 {.thirdUserId = "u1", .thirdType = "qq", .nickName = ""}),
             "/v1/system/?vw=nml&op=login&dt=&imei=qq_u1"},
            {visitorLoginWithRequestCompletionBlcok.entity({.idfa = "", .mac = "AB"}),
             "/v1/system/?vw=nml&op=login&dt=&imei=AB&mac=AB"},
            {getPurchaseVIPInfoWithRequestCompletionBlcok.entity({}),
             "/V3/config/Default.ashx?&vw=nml&op=IOSPayConfig"},
            {submitUserLabelsWithRequestCompletionBlcok.entity({.sex = "0"}),
             "/v1/user/?vw=nml&op=submituserlabel&ch=&s=0&tk=t%2B%2F%3D"},
            {getBookInfoWithRequestCompletionBlcok.entity({{"bid", "7"}, {"tk", "other"}}),
             "/v3/book/?vw=nml&op=getbookdetail&bid=7&tk=t%2B%2F%3D"},
            {getVolumePaymentInfoWithRequestCompletionBlcok.entity(query),
             "/v1/book/?vw=nml&op=downloadcachekey&bid=7&isc=true&oid=3&pmd=amt&rgc=20&soid=3"
             "&svid=70&tk=t%2B%2F%3D&vid=70"},
            // With `pmd`, asking for the price would pay it.
            {getBatchVolumePaymentInfoWithRequestCompletionBlcok.entity(query),
             "/v1/book/?vw=nml&op=downloadbatchcachekey&bid=7&isc=false&isfc=0&isvip=false&oid=3"
             "&rgc=20&soid=3&svid=70&tk=t%2B%2F%3D&vid=70"},
        };
        for (const auto &[entity, expected] : cases)
            QCOMPARE(ownPart(entity), expected);
    }

    void postsTheReceipt()
    {
        signIn();
        AppleOrderModel order;
        // Unescaped, this identifier would add a second `tk` to the address.
        order.transactionIdentifier = "1&tk=x";
        QVERIFY(iAPAuthWithRequestCompletionBlcok.entity(order).bodyData.isEmpty());

        order.base64Reception = "ab+/==";
        const NetworkEntity entity = iAPAuthWithRequestCompletionBlcok.entity(order);
        QCOMPARE(entity.method, HttpMethod::Post);
        // The receipt travels in the body alone. Its `+` must become `%2B`, since a plain one
        // reads as a space in form data.
        QCOMPARE(entity.bodyData, "psn=ab%2B%2F%3D%3D");
        QCOMPARE(ownPart(entity),
                 "/v1/trade/?vw=nml&pcid=13&op=appstroepay"
                 "&pwy=APPSTORE%E5%86%85%E4%BB%98&tk=t%2B%2F%3D&transid=1%26tk%3Dx");
    }

    void takesFourRecommendationPagesInTurn()
    {
        signIn();
        QString pages;
        // The page number lives on between calls of `entity`: six requests give 1, 2, 3, 4 and
        // then 1, 2 again.
        for (int request = 0; request < 6; ++request)
            pages += getRecommendBooksWithRequestCompletionBlcok.entity("list").parameters["pi"];
        QCOMPARE(pages, "123412");
    }

    void storePagesTakeTheStoresOwnKey()
    {
        for (const QString &address :
             {StoreAddress::home(), StoreAddress::userCentre(), StoreAddress::tasks(),
              StoreAddress::vipPurchase(), StoreAddress::payWay(),
              StoreAddress::searchResults("灯塔"), StoreAddress::bookFromSearch("1001"),
              NetworkDefine::bookDetailUrlForBookId("1001")})
            QCOMPARE(QUrlQuery(QUrl(address)).queryItemValue("ak"), "zod_ios");
        // The content server's operations keep the application's key.
        QCOMPARE(QUrlQuery(QUrl(getUserinfoWithRequestCompletionBlcok.entity({}).url))
                     .queryItemValue("ak"),
                 "ocx_kpw");
    }

    void knowsTheStoreByItsOrigin()
    {
        // Scheme and host compare without regard to case, and 443 equals the port that https
        // implies.
        for (const char *address : {"https://books.test", "HTTPS://Books.Test:443/a?b"})
            QVERIFY2(isStoreAddress(QUrl(address)), address);
        // Scheme, host and port must all agree. The store's name doesn't count as the start of a
        // longer host, before an `@` or inside a query, and an address without a host is refused.
        for (const char *address :
             {"http://books.test/", "https://books.test:444/", "https://books.test.evil.test/",
              "https://books.test@evil.test/", "https://evil.test\\@books.test/",
              "https://evil.test/?https://books.test", "file://books.test/", "/user/index", ""}) {
            QVERIFY2(!isStoreAddress(QUrl(address)), address);
        }
    }

private:
    static void signIn()
    {
        const auto user = std::make_shared<User>();
        user->unId = "reader";
        // These three characters all change when escaped, so `tk` has to read `t%2B%2F%3D`.
        user->tk = "t+/=";
        UserManager2::cacheUser(user);
    }
};

QL_TEST(OperationRequestsTest)
#include "OperationRequestsTest.moc"
