#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>

namespace ql::test {

class Application;
class TestServer;

/// The request that the payment screen's price answers.
inline const QString quoteRequest = "downloadcachekey";
/// On the payment screen's 确认购买, where the reader turns to the next page.
inline constexpr QPoint paymentPlace(340, 451);
/// The last second of the free period of PaidBook::FreeForADay.
inline const QDateTime lastFreeSecond(QDate(2016, 5, 4), QTime(23, 59, 59));

enum class PaidBook {
    /// Three free chapters of one page each, then two of ten coins.
    AfterThreeFree,
    /// One free chapter, then three of ten coins that are free to everyone up to lastFreeSecond.
    FreeForADay,
};

/// The book in the reader on the given chapter, with 600 coins to buy it.
[[nodiscard]] bool openPaidBook(Application &app, PaidBook book, qsizetype chapterIndex);

bool paymentHasCome();

/// A deliberate tap on 确认购买 buys the chapter, so that `bought` chapters have been bought with
/// coins in all, and the reader shows it.
[[nodiscard]] bool oneTapBuys(const TestServer &server, qsizetype chapterIndex, qsizetype bought);

qsizetype coinPurchases(const TestServer &server);
qint64 coinsOnServer();

} // namespace ql::test
