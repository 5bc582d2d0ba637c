/*
 * Builds the web addresses of the store's pages by joining a host, a path and a query. The page
 * functions choose a path and an ordered list of keys, query() looks the values up, and page()
 * puts the parts together. The token, script and version are read afresh on each call, so an
 * address reflects the state at the moment it is built. inCurrentScript() works the other way
 * round: it takes a finished address and corrects its script key.
 */
#include "Network/StoreAddresses.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/Strings.h"

#include <QHash>
#include <QRegularExpression>

namespace ql {

namespace {

bool isTraditional()
{
    return AppSetting::sharedAppSetting().appLanguage() == AppLanguage::TraditionalChinese;
}

QString token()
{
    const UserPtr user = UserManager2::cachedUser();
    // With no cached user the token is empty, and query() then still sends the key, as "tk=".
    return user ? user->tk : QString();
}

/// The named keys with their usual values. A key that has none is sent empty.
StorePageQuery query(const QStringList &keys)
{
    const QHash<QString, QString> values{{"ak", Config::storeClientKey()},
                                         {"tk", token()},
                                         {"lw", "ul"},
                                         {"vsn", ConfigDefine::appVersionCode()},
                                         {"isft", isTraditional() ? "1" : "0"},
                                         {"apptype", ConfigDefine::appType()},
                                         {"cid", QString::number(ConfigDefine::channelID())},
                                         {"ism", "1"},
                                         {"target", "_blank"},
                                         {"opvn", "2"},
                                         {"dsf", "0"}};
    StorePageQuery pairs;
    // The order of `keys` is the order in the address. A key without an entry above, such as "sc"
    // or "msc", gets an empty value and goes out as "sc=".
    for (const QString &key : keys)
        pairs.append({key, encodedURLParameterString(values.value(key))});
    return pairs;
}

// `pairs` must hold at least one pair, as sliced(1) needs a character to cut. The pairs a=1 and
// b=2 are first joined to "&a=1&b=2"; the leading '&' is dropped and '?' stands in its place.
// Values must be escaped already.
QString page(const QString &path, const StorePageQuery &pairs)
{
    return Config::storeHost() + path + '?'
           + NetworkDefine::fillParamsWithBaseUrlDictionary({}, pairs).sliced(1);
}

QString fileIn(const QString &folder, const QString &name)
{
    return folder + encodedURLParameterString(name) + ".chtml";
}

StorePageQuery searchQuery()
{
    return query({"ak", "tk", "lw", "ism", "sc", "target", "opvn", "vsn", "isft", "apptype"});
}

/// A book's pages get the token only if there is one, and the script only overseas.
StorePageQuery readerQuery()
{
    // The list may stay empty. That is fine here because the callers append the result to pairs of
    // their own.
    QStringList keys;
    if (!token().isEmpty())
        keys << "tk";
    if (ConfigDefine::isOverSeaVersion() && isTraditional())
        keys << "isft";
    return query(keys);
}

} // namespace

namespace StoreAddress {

QString home()
{
    return page("/home/choice",
                query({"ak", "lw", "ism", "sc", "msc", "vsn", "tk", "isft", "apptype", "cid"}));
}

QString userCentre()
{
    return page("/user/index",
                query({"ak", "tk", "lw", "ism", "sc", "msc", "vsn", "isft", "apptype", "cid"}));
}

QString tasks()
{
    return page("/user/task",
                query({"ism", "ak", "tk", "lw", "sc", "target", "vsn", "isft", "apptype"}));
}

QString vipPurchase()
{
    return page(vipPath,
                query({"dsf", "ism", "ak", "tk", "lw", "sc", "target", "vsn", "isft", "apptype"}));
}

QString payWay()
{
    return page(payWayPath, query({"ak", "tk", "lw", "sc", "target", "vsn", "isft", "apptype"}));
}

QString searchResults(const QString &keyword)
{
    // The keyword does not pass through query(), so it is escaped by hand.
    return page("/Search/List",
                StorePageQuery{{"keyword", encodedURLParameterString(keyword)}} + searchQuery());
}

QString bookFromSearch(const QString &bookId)
{
    return page(fileIn("/BookDetail/Index/", bookId), searchQuery());
}

QString subject(const QString &code)
{
    return page(fileIn("/Class/Subject/", code), searchQuery());
}

QString inCurrentScript(const QString &address)
{
    // The lookbehind demands '?' or '&' before the key, so a longer key that merely ends in "isft"
    // is left alone.
    static const QRegularExpression scriptPair("(?<=[?&])isft=[^&]*");
    const QString pair = isTraditional() ? "isft=1" : "isft=0";
    // The fragment is set aside first, or a new pair would land behind the '#' and the pattern
    // could swallow it. With the traditional script "/a?isft=0&b=1#c" becomes "/a?isft=1&b=1#c",
    // and "/a#c" becomes "/a?isft=1#c". An empty address, or one that is just a fragment, comes
    // back unchanged.
    QString target = address.section('#', 0, 0);
    const QString fragment = address.sliced(target.size());
    if (target.contains(scriptPair))
        target.replace(scriptPair, pair);
    else if (!target.isEmpty())
        target += (target.contains('?') ? '&' : '?') + pair;
    return target + fragment;
}

} // namespace StoreAddress

namespace NetworkDefine {

QString bookDetailUrlForBookId(const QString &bookId)
{
    // "ism" is given by hand because it is sent empty here, while query() would fill in "1".
    return page(fileIn("/BookDetail/index/", bookId),
                query({"ak"})
                    + StorePageQuery{{"id", encodedURLParameterString(bookId)}, {"ism", ""}}
                    + query({"vsn", "cv", "oid", "rwy", "lw", "sc"}) + readerQuery());
}

QString bookCommentUrlForBookid(const QString &bookId)
{
    return page(fileIn("/BookDetail/Comment/", bookId),
                query({"ak", "vsn", "target", "lw", "ism"}) + readerQuery());
}

// Neither escapes the values nor adds a '?': the base has to contain one already, or the caller
// replaces the first '&' as page() does. Without pairs the base comes back as it is.
QString fillParamsWithBaseUrlDictionary(const QString &baseUrl, const StorePageQuery &pairs)
{
    QString address = baseUrl;
    for (const auto &[key, value] : pairs)
        address += '&' + key + '=' + value;
    return address;
}

} // namespace NetworkDefine

} // namespace ql
