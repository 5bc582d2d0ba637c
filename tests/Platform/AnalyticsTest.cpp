/*
 * Feeds the online parameters with answers from a small HTTP server and reads them back, at last
 * in a second process. A good answer replaces the whole set, while a bad one leaves it as it was.
 */
#include "Platform/Services/Analytics.h"
#include "Support/Test.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace ql;

namespace {

/// Updates the parameters from a server that gives this answer, and returns the request line.
QByteArray updateFrom(const QByteArray &status, const QByteArray &body)
{
    QTcpServer server;
    // No port is given, so the system picks a free one, which serverPort reports below.
    server.listen(QHostAddress::LocalHost);
    QByteArray request;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
            request += socket->readAll();
            // A request can arrive in pieces; the blank line that ends its header shows that it is
            // complete.
            if (!request.endsWith("\r\n\r\n"))
                return;
            // The answer names no length, so closing the connection is what marks the end of the
            // body.
            socket->write("HTTP/1.1 " + status + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });

    QEventLoop loop;
    AnalyticsOnlineParameter::update(QString("http://127.0.0.1:%1").arg(server.serverPort()),
                                     [&] { loop.quit(); });
    // Runs until the update calls back, which it has to do for a bad answer as well.
    loop.exec();
    return request.left(request.indexOf(" HTTP"));
}

} // namespace

class AnalyticsTest : public QObject
{
    Q_OBJECT

private slots:
    void onlineParametersOutlastBadAnswersAndARestart()
    {
        AnalyticsOnlineParameter::replaceAll({{"withdrawn", "1"}});
        QCOMPARE(updateFrom("200 OK", R"({"title": "分享", "days": 3, "blank": "", "list": [1]})"),
                 "GET /online-parameters");
        QVERIFY(AnalyticsOnlineParameter::value("withdrawn").isNull());

        // The first body is valid JSON under an error status, the second no JSON under a good one.
        // Taking the first would have emptied the set.
        updateFrom("500 Internal Server Error", "{}");
        updateFrom("200 OK", "<html>");
        QVERIFY(test::runInChildProcess("afterRestart"));
    }

    void afterRestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QCOMPARE(AnalyticsOnlineParameter::value("title"), "分享");
        QCOMPARE(AnalyticsOnlineParameter::value("days"), "3");
        // A blank entry is kept and differs from a missing one. The number arrived as text, and
        // the list was dropped.
        QVERIFY(!AnalyticsOnlineParameter::value("blank").isNull());
        QVERIFY(AnalyticsOnlineParameter::value("list").isNull());
    }
};

QL_TEST(AnalyticsTest)
#include "AnalyticsTest.moc"
