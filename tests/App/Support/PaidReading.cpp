/*
 * Puts a partly paid book on the test server, opens it in the reader and checks what one tap on
 * the payment screen costs. openPaidBook credits the coins, and oneTapBuys reckons from that
 * balance, so the book is to be opened first and once per server. A purchase is checked twice
 * over, by the requests that the server received and by the coins left there.
 */
#include "App/Support/PaidReading.h"

#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Network/NetworkService.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Payment/Store/Products.h"
#include "Reader/Host/BookReaderVC.h"
#include "ServerSupport/Calls.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

namespace ql::test {

namespace {

// Must agree with the product that openPaidBook buys and with the server's chapter price: after
// three purchases oneTapBuys expects 600 - 10 * 3 = 570.
constexpr int startingCoins = 600;
constexpr int chapterPrice = 10;

// Valid only while a reader exists, which is why openPaidBook looks for one before it asks the
// controller.
QLBaseReaderController &controller()
{
    return *find<BookReaderVC>()->readerModelController();
}

} // namespace

bool openPaidBook(Application &app, PaidBook paid, qsizetype chapterIndex)
{
    const qint64 bookId = paid == PaidBook::AfterThreeFree ? 7101 : 7102;
    if (paid == PaidBook::AfterThreeFree)
        app.server.addBook(bookId, 5, 3);
    else
        app.server.addBook(bookId, 4, 1, "free-until: 2016-05-04");
    app.server.buyProduct("quillane.coins.600");
    const BookPtr book = call(NetworkService::getBookInfoWithRequestCompletionBlcok,
                              {{"bid", QString::number(bookId)}})
                             .resultModel;
    if (!book)
        return false;
    book->isTempBook = true;
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, chapterIndex);
    const bool opened = waitUntil([chapterIndex] {
        return find<BookReaderVC>() && controller().rcCanMenuRespond()
               && controller().rcChapterIndex() == chapterIndex;
    });
    settle();
    return opened;
}

bool paymentHasCome()
{
    return find<ConfirmPaymentVC>() != nullptr;
}

bool oneTapBuys(const TestServer &server, qsizetype chapterIndex, qsizetype bought)
{
    // Made before the tap, so that the toast cannot come and go unseen.
    ToastLog toasts;
    click(&AppWindow::shared(), paymentPlace);
    return toasts.waitFor("购买成功") && waitUntil([] { return !paymentHasCome(); })
           && waitUntil([=] { return controller().rcChapterIndex() == chapterIndex; })
           && coinPurchases(server) == bought
           && coinsOnServer() == startingCoins - chapterPrice * bought;
}

qsizetype coinPurchases(const TestServer &server)
{
    // Requests under this name with another "pmd" are not counted.
    return std::ranges::count_if(
        server.requests("downloadbatchcachekey"),
        [](const server::Request &request) { return request.text("pmd") == "amt"; });
}

qint64 coinsOnServer()
{
    std::optional<qint64> coins;
    fetchAccount([&](const NetworkError &error, const AccountState &state) {
        // An error gives -1, as does a timeout below. No expected balance equals it, so a failed
        // fetch also fails oneTapBuys.
        coins = error ? -1 : state.coins;
    });
    return waitUntil([&] { return coins.has_value(); }) ? *coins : -1;
}

} // namespace ql::test
