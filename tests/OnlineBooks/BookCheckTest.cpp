/*
 * Asks the book check for its verdict on books prepared in different ways, and compares both the
 * result and the message. `check` turns the callback into a return value, and `serverBook` gives
 * the common starting point to which each test adds its own fields. The online books have to be
 * registered once before the first check.
 */
#include "OnlineBooks/BookCheck.h"
#include "OnlineBooks/Registration.h"
#include "Platform/Device/Reachability.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

// Lets the result travel through the data tables, which store their cells by meta type.
Q_DECLARE_METATYPE(BookCheckResult)

namespace {

struct Answer
{
    BookCheckResult result;
    QString message;
};

// Waits up to five seconds and returns nothing if no answer came. An answer given during the call
// itself counts too, since the wait looks at the stored value.
std::optional<Answer> check(const BookPtr &book)
{
    std::optional<Answer> answer;
    vaildBookInContainerVCWithBlock(book, nullptr,
                                    [&](BookCheckResult result, const QString &message) {
                                        answer = Answer{result, message};
                                    });
    if (!waitUntil([&] { return answer.has_value(); }, 5'000))
        return std::nullopt;
    return answer;
}

BookPtr serverBook(qint64 id)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->bookName = "测试书";
    book->ext = "txt";
    book->isTempBook = true;
    return book;
}

} // namespace

class BookCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOnlineBooks(); }
    // Runs after each data row, also a failed one, so a fixed network status doesn't leak into the
    // next.
    void cleanup() { Reachability::setFixedStatus(std::nullopt); }

    void asksForANetworkBeforeAWholeDownload_data()
    {
        QTest::addColumn<bool>("isOnline");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<BookCheckResult>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("free, online") << true << "0" << BookCheckResult::Download << "下载中";
        // The result is the same as online; only the message asks for a connection.
        QTest::newRow("free, offline") << false << "0" << BookCheckResult::Download << "请连接网络";
        // The network comes before the charge: without a connection a charged book isn't offered
        // for sale yet.
        QTest::newRow("charged, offline")
            << false << "1" << BookCheckResult::Download << "请连接网络";
        QTest::newRow("charged, online") << true << "1" << BookCheckResult::Buy << QString();
    }

    void asksForANetworkBeforeAWholeDownload()
    {
        QFETCH(bool, isOnline);
        QFETCH(QString, charge);
        QFETCH(BookCheckResult, result);
        QFETCH(QString, message);
        Reachability::setFixedStatus(isOnline ? NetworkStatus::WiFi : NetworkStatus::NotReachable);
        const BookPtr book = serverBook(1);
        book->iswr = 1;
        book->isc = charge;

        const std::optional<Answer> answer = check(book);
        QVERIFY(answer);
        QCOMPARE(answer->result, result);
        QCOMPARE(answer->message, message);
    }

    void refreshesAPartnerBookBeforeItsSource_data()
    {
        QTest::addColumn<bool>("isKnown");
        QTest::addColumn<BookSourceType>("source");
        QTest::addColumn<BookCheckResult>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown to the server")
            << false << BookSourceType::WoRead << BookCheckResult::Failed << "获取书籍信息失败";
        QTest::newRow("no partner has it")
            << true << BookSourceType::Missing << BookCheckResult::NoSource << "错误书籍";
        QTest::newRow("a partner has it")
            << true << BookSourceType::HeRead << BookCheckResult::Open << QString();
    }

    void refreshesAPartnerBookBeforeItsSource()
    {
        QFETCH(bool, isKnown);
        QFETCH(BookSourceType, source);
        QFETCH(BookCheckResult, result);
        QFETCH(QString, message);
        TestServer server;
        server.signInAsGuest();
        // `check` must fail for 999'999, an id for which the server is expected to have no book.
        const BookPtr book = serverBook(isKnown ? TestServer::serialBookId : 999'999);
        book->setCprs(CopyrightState::Partner);
        book->bookSource = source;

        const std::optional<Answer> answer = check(book);
        QVERIFY(answer);
        QCOMPARE(answer->result, result);
        QCOMPARE(answer->message, message);
        // Exactly one refresh in each row, also for the book without a source: the details are
        // fetched before the source decides.
        QCOMPARE(server.requests("getbookdetail").size(), 1);
        // `serverBook` doesn't set `vct`, so a positive value shows that the refresh wrote into
        // this very object.
        if (isKnown)
            QVERIFY(book->vct > 0);
    }
};

QL_TEST(BookCheckTest)
#include "BookCheckTest.moc"
