#pragma once

#include <QList>
#include <QString>

#include <utility>

// The addresses of the store's pages. Each carries the current user's token and the chosen script,
// so it is built when it is needed and not kept. Arguments are plain text and are escaped here.

namespace ql {

namespace StoreAddress {

inline constexpr QLatin1String vipPath("/User/VipBuy");
inline constexpr QLatin1String payWayPath("/User/PaywayIos");

QString home();
QString userCentre();
QString tasks();
QString vipPurchase();
QString payWay();
QString searchResults(const QString &keyword);
QString bookFromSearch(const QString &bookId);
QString subject(const QString &code);

/// The same address with its `isft` set to the chosen script.
QString inCurrentScript(const QString &address);

} // namespace StoreAddress

/// A query's keys with their escaped values, in the order in which they are sent.
using StorePageQuery = QList<std::pair<QString, QString>>;

namespace NetworkDefine {

QString bookDetailUrlForBookId(const QString &bookId);
QString bookCommentUrlForBookid(const QString &bookId);

/// Appends "&key=value" for each pair.
QString fillParamsWithBaseUrlDictionary(const QString &baseUrl, const StorePageQuery &pairs);

} // namespace NetworkDefine

} // namespace ql
