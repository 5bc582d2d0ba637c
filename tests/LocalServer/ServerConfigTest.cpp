/*
 * Posts form bodies to the log service of a local test server and checks the code in its JSON
 * answer: 200 for a complete record, 400 for one that lacks a machine or isn't JSON.
 */
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace ql;
using namespace ql::test;

namespace {

QJsonObject post(const QString &url, const QByteArray &body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A reply that isn't a JSON object becomes an empty object here, so its code reads as 0 and
    // matches neither 200 nor 400.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

QByteArray upload(const QString &machine, const QString &record)
{
    return QJsonDocument(
               QJsonObject{
                   {"system", "2"}, {"project", "2"}, {"machineid", machine}, {"data", record}})
        .toJson();
}

} // namespace

class ServerConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void theLogServiceTakesOnlyWholeRecords()
    {
        TestServer server;
        const QString address = server.url("/api/LogApi/Put");
        QCOMPARE(post(address, upload("M1", R"({"errorCode":"1301"})"))["code"].toInt(), 200);
        const QJsonObject noMachine = post(address, upload("", R"({"errorCode":"1301"})"));
        QCOMPARE(noMachine["code"].toInt(), 400);
        QVERIFY(!noMachine["code_msg"].toString().isEmpty());
        // The envelope is valid JSON and only the record inside is not; the next case breaks the
        // envelope itself.
        QCOMPARE(post(address, upload("M1", "not json"))["code"].toInt(), 400);
        QCOMPARE(post(address, "{")["code"].toInt(), 400);
    }
};

QL_TEST(ServerConfigTest)
#include "ServerConfigTest.moc"
