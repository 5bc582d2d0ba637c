/*
 * Hands answer bodies straight to the parse() of the operations, without a server, and checks the
 * verdict, the error text and the model built from the content. In an answer "rs" decides on
 * acceptance, "em" gives the message and "dt" the content; accepted() wraps a content in an answer
 * that is accepted. Parsing also has effects outside its result: an overdue token posts a
 * notification, and an answer with ads changes the ad cache, so the tests for these look there as
 * well.
 */
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Foundation/Online/SubscribInfo.h"
#include "Network/NetworkError.h"
#include "Network/NetworkService.h"
#include "Support/Test.h"

using namespace ql;
using namespace ql::NetworkService;

namespace {

/// An accepting answer, written with ' for ".
QByteArray accepted(QByteArray content)
{
    // Every ' becomes ", so the content can hold no apostrophe of its own: {'a':1} gives
    // {"rs":1,"em":"note","dt":{"a":1}}.
    return R"({"rs":1,"em":"note","dt":)" + content.replace('\'', '"') + '}';
}

template<typename... Operations>
bool allAccept(const QByteArray &body, const Operations &...operations)
{
    // The fold stops at the first operation that does not accept; those after it are not parsed.
    return (operations.parse(body).isSucceed && ...);
}

} // namespace

class OperationAnswersTest : public QObject
{
    Q_OBJECT

private slots:
    void checksTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Either "accepted" or the error text, with "overdue " in front if the notification came.
        // "tip" is the default text, used when the answer gives no message of its own.
        QTest::addColumn<QString>("outcome");
        // "rs" is read loosely: " 1st", 1.9 and true all count as 1. 4294967297 is 2^32 + 1 and
        // would become 1 if cut to 32 bits, so it must be refused, like 1e300. A bare tab inside a
        // string is accepted although strict JSON forbids it. With "-1" the token is overdue and
        // the message "late" gives way to the default. A message that is no text, such as 7, is
        // passed over.
        const std::pair<const char *, const char *> cases[] = {
            {R"({"rs":1})", "accepted"},
            {R"({"rs":" 1st"})", "accepted"},
            {R"({"rs":1.9})", "accepted"},
            {R"({"rs":true})", "accepted"},
            {"{\"rs\":1,\"dt\":\"a\tb\"}", "accepted"},
            {R"({"rs":"-1","em":"late"})", "overdue tip"},
            {R"({"rs":4294967297,"em":"no"})", "no"},
            {R"({"rs":1e300,"em":7})", "tip"},
            {R"({"em":"no"})", "no"},
            {R"({"rs":[1]})", "tip"},
            {"{}", "tip"},
            {"[1]", "tip"},
            {"\xff\xfe<html>", "tip"},
            {"", "tip"},
        };
        // Encoding keeps the row names printable for bytes such as \xff and the tab, while the
        // usual JSON signs stay readable.
        for (const auto &[body, outcome] : cases)
            QTest::newRow(QByteArray(body).toPercentEncoding("{}:,\""))
                << QByteArray(body) << outcome;
    }

    void checksTheAnswer()
    {
        QFETCH(QByteArray, body);
        QString outcome;
        const QObject observer;
        NotificationCenter::observe(KUserTokenOverdue, &observer, [&] { outcome += "overdue "; });

        // The observer has to be in place by now, as the notification comes during parse(). That
        // is why "overdue " stands before the text added next.
        const NetworkResult result = iAPAuthWithRequestCompletionBlcok.parse(body);
        outcome += result.isSucceed
                       ? "accepted"
                       : PXNetworkError::errorFromNetworkResultDefaultErrorTip(result, "tip")
                             .localizedDescription;
        QTEST(outcome, "outcome");
        // The parsed answer is kept exactly when it was accepted.
        QCOMPARE(result.resultDic.isEmpty(), !result.isSucceed);
    }

    void takesAnyShapeOfContent()
    {
        QByteArrayList shapes{"null",    "7",  "'text'",          "{}",
                              "{'a':1}", "[]", "[null,3,[],'x']", "[{}]"};
        // Each value is put under all of these keys at once, which adds six shapes to the eight
        // above, for example [{'vid':null,'vok':null,...}].
        for (const char *value : {"null", "-1e99", "'x'", "[]", "[1,{'imgUrl':2}]", "{'a':[]}"}) {
            QByteArray element;
            for (const char *key : {"vid", "vok", "vs", "bddr", "tk", "bsid", "bkid", "ms", "ifl",
                                    "id", "name", "eml", "url", "iAdvType", "vcImgUrllist"})
                element += QByteArray("'") + key + "':" + value + ',';
            // chopped(1) drops the last comma, which would make the JSON invalid.
            shapes.append("[{" + element.chopped(1) + "}]");
        }
        for (const QByteArray &shape : std::as_const(shapes)) {
            // Content of an odd shape must not turn an accepted answer into a failed one. The
            // shape is the message, so a failure tells which one it was.
            QVERIFY2(
                allAccept(
                    accepted(shape), getBookVolumeListWithRequestCompletionBlcok,
                    getBookInfoWithRequestCompletionBlcok,
                    getRecommendBooksWithRequestCompletionBlcok,
                    getChapterAddressWithRequestCompletionBlock, getAdsWithRequestCompletionBlock,
                    getHotbooksWithRequestCompletionBlcok, searchkeylistRequestCompletionBlock,
                    getVolumePaymentInfoWithRequestCompletionBlcok,
                    getBatchVolumePaymentInfoWithRequestCompletionBlcok,
                    buyChaptersWithRequestCompletionBlcok,
                    validateWholeReadBookDownloadWithRequestCompletionBlock,
                    getAccountBookMoneyWithRequestCompletionBlcok,
                    getOnlineBookShelfWithRequestCompletionBlcok,
                    addOnlineBookWithRequestCompletionBlcok, registerWithRequestCompletionBlcok,
                    getUserinfoWithRequestCompletionBlcok, feedBackDownWithRequestCompletionBlcok,
                    summitwxRequestCompletionBlock, getUserTaskStateWithCompletionBlock),
                shape);
        }
    }

    void leavesOutWhatIsUnusable()
    {
        // The entry without a "vid" and the bare 4 are dropped, so one of three is left.
        QCOMPARE(
            getBookVolumeListWithRequestCompletionBlcok.parse(accepted("[{'vid':1},{'vn':'x'},4]"))
                .resultModel.size(),
            1);
        // A book needs a "bkid" that is not empty; the first and the last entry have none.
        QCOMPARE(getOnlineBookShelfWithRequestCompletionBlcok
                     .parse(accepted("[{'bkid':''},{'bkid':'7'},{}]"))
                     .resultModel.size(),
                 1);
        // A name has to be text, so the 3 is skipped and not turned into "3".
        QCOMPARE(searchkeylistRequestCompletionBlock.parse(accepted("[{'name':'a'},{},{'name':3}]"))
                     .resultModel,
                 {"a"});
        // Of several entries, the last one gives the book.
        QCOMPARE(getBookInfoWithRequestCompletionBlcok.parse(accepted("[{'bn':'a'},{'bn':'b'}]"))
                     .resultModel->bookName,
                 "b");
        // A number is taken as text here, 12 as "12". The -1 is no id, so it does not replace the
        // one found before it, and alone it leaves the result null, as the next check shows.
        QCOMPARE(
            addOnlineBookWithRequestCompletionBlcok.parse(accepted("[{'bsid':12},{'bsid':'-1'}]"))
                .resultModel,
            "12");
        QVERIFY(addOnlineBookWithRequestCompletionBlcok.parse(accepted("[{'bsid':-1}]"))
                    .resultModel.isNull());
        QVERIFY(getAccountBookMoneyWithRequestCompletionBlcok.parse(accepted("'text'"))
                    .resultModel.isNull());
    }

    void givesAUserWithoutTokenOnlyForASocialSignIn()
    {
        // A missing token and one that is a number count the same. An ordinary sign-in then gives
        // no user, while a social one gives a user whose updateDate is not valid.
        for (const char *content : {"[{'un':'a'}]", "[{'un':'a','tk':5}]"}) {
            QVERIFY(!userLoginWithRequestCompletionBlcok.parse(accepted(content)).resultModel);
            QVERIFY(!thirdLoginWithRequestCompletionBlcok.parse(accepted(content))
                         .resultModel->updateDate.isValid());
        }
        // With a token, the update date is set.
        QVERIFY(registerWithRequestCompletionBlcok.parse(accepted("[{'tk':'t'}]"))
                    .resultModel->updateDate.isValid());
    }

    void tellsKeysFromPrices()
    {
        // The type of "vok" decides: text, even if empty, is read as a key, while a list leads to
        // a price.
        QVERIFY(getVolumePaymentInfoWithRequestCompletionBlcok.parse(accepted("[{'vok':''}]"))
                    .resultModel.subscribInfo);
        QVERIFY(getVolumePaymentInfoWithRequestCompletionBlcok.parse(accepted("[{'vok':[]}]"))
                    .resultModel.paymentInfo);

        // Both entries become chapters, even the empty one, while the details of the free period
        // are taken from the first: 'Y' becomes true and "ifld" is kept as it is.
        const SubscribInfoPtr run = getBatchVolumePaymentInfoWithRequestCompletionBlcok
                                        .parse(accepted("[{'vok':'k','ifl':'Y','ifld':'d'},{}]"))
                                        .resultModel.subscribInfo;
        QCOMPARE(std::get<QList<ChapterPtr>>(run->userInfo).size(), 2);
        QVERIFY(run->ifl == true);
        QCOMPARE(run->ifld, "d");
        // An answer that says nothing of a free period leaves the book's as it was.
        QVERIFY(
            !getBatchVolumePaymentInfoWithRequestCompletionBlcok.parse(accepted("[{'vok':'k'}]"))
                 .resultModel.subscribInfo->ifl);
    }

    void failsAPurchaseThatLacksAKey()
    {
        // A chapter with "isc" 0 may come without a key; one with "isc" 1 may not.
        QVERIFY(
            buyChaptersWithRequestCompletionBlcok.parse(accepted("[{'isc':1,'vok':'k'},{'isc':0}]"))
                .isSucceed);
        // One missing key fails the whole purchase. The first chapter has its key but is not
        // handed out either, and the error text is the "em" of the answer, though "rs" is 1.
        const auto result = buyChaptersWithRequestCompletionBlcok.parse(
            accepted("[{'isc':1,'vok':'k'},{'isc':1}]"));
        QVERIFY(!result.isSucceed);
        QCOMPARE(result.errorStr, "note");
        QVERIFY(result.resultModel.chapters.isEmpty() && !result.resultModel.quote);
    }

    /// A refused purchase may give the quote that holds instead; only one that names itself counts.
    void readsTheQuoteThatARefusedPurchaseGives()
    {
        // This content is written with real double quotes, since it does not go through
        // accepted(), and "rs" is 0.
        const auto refused = [](const char *content) {
            return buyChaptersWithRequestCompletionBlcok.parse(
                QByteArray(R"({"rs":0,"em":"changed","dt":)") + content + '}');
        };
        const auto result = refused(R"([{"price":30,"pst":"q2","vs":[{"oid":4,"price":30}]}])");
        QVERIFY(!result.isSucceed);
        QCOMPARE(result.errorStr, "changed");
        QVERIFY(result.resultModel.chapters.isEmpty());
        QCOMPARE(result.resultModel.quote->price, 30);
        QCOMPARE(result.resultModel.quote->pst, "q2");
        // None of these is a quote: a price without "pst", an empty list, an object outside a
        // list, and a list without an object.
        for (const char *content : {R"([{"price":30}])", "[]", R"({"pst":"q2"})", "[1]"})
            QVERIFY2(!refused(content).resultModel.quote, content);
        // An accepted purchase gives no quote, even when its content holds a price and a "pst".
        QVERIFY(!buyChaptersWithRequestCompletionBlcok
                     .parse(accepted("[{'price':30,'pst':'q2','isc':1,'vok':'k'}]"))
                     .resultModel.quote);
    }

    void storesAdsUnderTheFirstOnesType()
    {
        using namespace QLUserCacheManager;
        const auto user = std::make_shared<User>();
        user->unId = "reader";
        // A user is set first, since the ads below are looked up in the user cache.
        UserManager2::cacheUser(user);

        // The entry without a type is not stored. The other two are found together under Shelf,
        // although their types differ.
        const auto ads =
            getAdsWithRequestCompletionBlock.parse(accepted("[{},{'iAdvType':6},{'iAdvType':5}]"))
                .resultModel;
        // An answer without a single typed ad must leave the cache alone, so the two ads are still
        // there.
        getAdsWithRequestCompletionBlock.parse(accepted("[{}]"));
        QCOMPARE(cachedAdvsForAdvType(AdvType::Shelf).size(), 2);

        // Launch is filled by hand first, so finding it empty at the end shows that parsing the
        // next answer has emptied it.
        cacheAdvsForAdvType(ads, AdvType::Launch);
        getAdsWithRequestCompletionBlock.parse(accepted("[{'iAdvType':5}]"));
        QVERIFY(cachedAdvsForAdvType(AdvType::Launch).isEmpty());
    }
};

QL_TEST(OperationAnswersTest)
#include "OperationAnswersTest.moc"
