/*
 * Checks the key-value cache from its table names up to the typed lists built on it. Each account
 * gets a table named after its key, next to one default table for all, so signing in decides where
 * the user functions read and write. The remaining tests work on a store directly, and on the
 * lists of fonts, shelf groups and ads, which have rules of their own for duplicates and empty
 * values.
 */
#include "Foundation/CacheLayer/CacheManager.h"

#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Core/Clock.h"
#include "Support/Test.h"
#include "Support/Users.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace ql;

class CacheManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void tableNames()
    {
        using CacheManager::tableNameForAccountKey;
        // Punctuation is dropped, apart from the dollar sign, dot and underscore, as the long key
        // below shows.
        QCOMPARE(tableNameForAccountKey("a-b:c"), "table_abc");
        QCOMPARE(tableNameForAccountKey("li@example.org"), "table_liexample.org");
        QCOMPARE(tableNameForAccountKey("$:/?#[]@! &'()*+,;=\"<>%{}|\\^~`-._"), "table_$._");
        // Without its hyphen this key would match the default table's name but for case, so it
        // gets a name with a hyphen, which the other keys cannot produce.
        QCOMPARE(tableNameForAccountKey("ql-DEFAULT"), "table_QLDefault-user");
        // Two characters are left, too few for a table; the three of "abc" are enough.
        QVERIFY(tableNameForAccountKey("a-b").isEmpty());
    }

    void eachAccountKeepsItsOwnData()
    {
        const QStringList accounts = {"a-b:c", "li@example.org", "qldefault", "书友一号",
                                      "abc\tWHERE\t1"};
        CacheManager::cacheObjectIntoDefaultTableForKey(QString("shared"), "key");
        // All accounts write before any is read back. If two of them shared a table, the later one
        // would already find a value here.
        for (const QString &account : accounts) {
            test::signIn(account);
            QVERIFY(!CacheManager::cachedObjectFromUserTableForKey<QString>("key"));
            QVERIFY(CacheManager::cacheObjectIntoUserTableForKey(account, "key"));
        }
        for (const QString &account : accounts) {
            test::signIn(account);
            QCOMPARE(CacheManager::userValue<QString>("key"), account);
            // Storing a null string removes the entry. The default table uses the same key and
            // must keep its value, as checked after the loop.
            CacheManager::cacheObjectIntoUserTableForKey(QString(), "key");
            QVERIFY(!CacheManager::cachedObjectFromUserTableForKey<QString>("key"));
        }
        QCOMPARE(CacheManager::defaultValue<QString>("key"), "shared");

        // An account without a table has no store, and a write reports failure instead of landing
        // in another table.
        test::signIn("ab");
        QVERIFY(!CacheManager::sharedUserStore());
        QVERIFY(!CacheManager::cacheObjectIntoUserTableForKey(1, "key"));
    }

    void storeQuotesNamesAndKeepsBytes()
    {
        const auto store = KeyValueStore::initDBWithName("other.db");
        // Quotes, an SQL comment and a %1 would each break a statement built by simply inserting
        // the name. A space, in contrast, is refused when the table is created.
        const QString table = "a\";DROP/**/TABLE\"b%1";
        // The length is given because the data starts with a NUL byte, at which a plain C string
        // would end.
        const QByteArray data("\0\xff", 2);
        // The 250 milliseconds must survive as well; a time stored in whole seconds would fail the
        // comparison below.
        Clock::setFixedTime(QDateTime::fromMSecsSinceEpoch(1'500'000'000'250));

        QVERIFY(!store->createTableWithName("a b"));
        QVERIFY(store->createTableWithName(table));
        QVERIFY(store->putDataObjectWithIdIntoTable(data, "键", table));
        const std::optional<KeyValueItem> item = store->getDataItemByIdFromTable("键", table);
        QVERIFY(item);
        QCOMPARE(item->itemObject, data);
        QCOMPARE(item->createdTime, Clock::now());
        // These two bytes are no stored book, and reading them as one gives no value.
        QVERIFY(!CacheManager::cachedObjectForKeyFromTableValueStore<BookPtr>("键", table, *store));
    }

    void fontTakesThePlaceOfItsEqual()
    {
        const auto font = [](const QString &number, const QString &name) {
            return recordFromJson<QLFont>(
                {{"fontSource", 3}, {"fontNo", number}, {"displayName", name}});
        };
        // The second font with number 2 replaces the first where it stands, so the names read aBcd
        // and not acBd.
        for (const QLFontPtr &each :
             {font("1", "a"), font("2", "b"), font("3", "c"), font("2", "B"), font("4", "d")})
            QLDefaultCacheManager::cacheFont(each);

        QString names;
        for (const QLFontPtr &each : QLDefaultCacheManager::cachedFonts())
            names += each->displayName;
        QCOMPARE(names, "aBcd");
        QVERIFY(font("/../../x", "e")->originFontFilePath().isNull());
    }

    void groupsRecommendationsAndAds()
    {
        using namespace QLUserCacheManager;
        test::signIn();
        for (const char *name : {"a", "b", "a", "c"})
            addNewGroup(name);
        // Groups are listed newest first, and adding "a" twice leaves one entry, so a single
        // removal is enough to be rid of it.
        removeGroup("a");
        QCOMPARE(cachedBookShelfGroupActivity(), (QStringList{"c", "b"}));

        Clock::setFixedTime(QDateTime::fromSecsSinceEpoch(1'500'000'000));
        QVERIFY(isNeedExchangeRecommendBooks());
        // Books are exchanged once a full day of 86400 seconds has passed; one second less is too
        // early. Without a stored date, as before this line, they are due at once.
        setRecommendBooksLastUpdateDate(Clock::now().addSecs(-86399));
        QVERIFY(!isNeedExchangeRecommendBooks());
        setRecommendBooksLastUpdateDate(Clock::now().addSecs(-86400));
        QVERIFY(isNeedExchangeRecommendBooks());

        // An empty address and an entry that is no object are skipped, so one picture remains.
        const QJsonDocument ad = QJsonDocument::fromJson(
            R"({"id": 9, "vcImgUrllist": [{"imgUrl": ""}, 1, {"imgUrl": "u"}]})");
        cacheAdvsForAdvType({recordFromJson<Adv>(ad.object())}, AdvType::Shelf);
        QVERIFY(cachedAdvsForAdvType(AdvType::Popup).isEmpty());
        const QList<AdvPtr> stored = cachedAdvsForAdvType(AdvType::Shelf);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first()->advId, 9);
        QCOMPARE(stored.first()->vcImgUrlList, QStringList{"u"});
        // An empty list removes the entry instead of storing a list with nothing in it.
        cacheAdvsForAdvType({}, AdvType::Shelf);
        QVERIFY(!CacheManager::cachedObjectFromUserTableForKey<QVariant>("kAdvsCacheKey_6"));
    }
};

QL_TEST(CacheManagerTest)
#include "CacheManagerTest.moc"
