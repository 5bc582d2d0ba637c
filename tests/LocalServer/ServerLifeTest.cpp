/*
 * Checks how the local server starts, stops and stores. It covers which port is taken when servers
 * share a data folder, what remains of a purchase whose database write fails, and the stand-alone
 * program from its first line of output to its exit.
 */
#include "LocalServer/Server.h"
#include "LocalServer/Storage/Database.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>

using namespace ql;
using namespace ql::test;

class ServerLifeTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsPortUnlessThatIsTaken()
    {
        const server::Options options{.dataFolder = scratchPath("port")};
        server::Server first(options);
        QVERIFY(first.start());
        const QString usual = first.baseUrl();
        QVERIFY(bodyAt(usual + "/online-parameters").contains("reviewingShortVersion"));
        first.stop();

        server::Server second(options);
        QVERIFY(second.start());
        // The stopped server has freed its port, and a new one on the same folder takes it up
        // again. The first must then start on a different port.
        QCOMPARE(second.baseUrl(), usual);
        QVERIFY(first.start());
        QVERIFY(first.baseUrl() != usual);

        // A port given explicitly is not swapped for another: the second server still holds it, so
        // the start fails.
        server::Server insisting(
            {.dataFolder = options.dataFolder, .port = quint16(QUrl(usual).port())});
        QVERIFY(!insisting.start());
    }

    void keepsNothingOfARequestThatItCouldNotStore()
    {
        using namespace NetworkService;
        TestServer server;
        server.signInAsGuest();
        server::Database database(server.dataFolder() + "/server.db");
        // RAISE(FAIL) ends the statement but does not roll back the transaction, so undoing
        // earlier writes is left to the server.
        database.execute("CREATE TRIGGER full BEFORE UPDATE ON accounts"
                         " BEGIN SELECT RAISE(FAIL, 'disk full'); END");
        const AppleOrderModel order = orderOf("quillane.coins.600", "t1");
        QVERIFY(!call(iAPAuthWithRequestCompletionBlcok, order).isSucceed);

        database.execute("DROP TRIGGER full");
        // The same order is sent again. Had the failed attempt left its receipt behind, the coins
        // would not reach 600.
        QVERIFY(call(iAPAuthWithRequestCompletionBlcok, order).isSucceed);
        QCOMPARE(database.selectOne("SELECT coins FROM accounts").value("coins"), 600);
    }

    void runsAloneUntilItIsTerminated()
    {
        // The file in the data folder supplies the answer; its number 1 comes back as the string
        // "1".
        writeFile(scratchPath("alone/online-parameters.json"), R"({"ADChannel": 1})");
        QProcess program;
        program.start(QCoreApplication::applicationDirPath() + "/quillane-server",
                      {"--data", scratchPath("alone")});
        QVERIFY(program.waitForReadyRead());
        // The program prints its base address as its first line.
        const QString base = program.readLine().trimmed();
        QCOMPARE(QJsonDocument::fromJson(bodyAt(base + "/online-parameters"))["ADChannel"], "1");
        // The database lies in the served folder but can't be fetched.
        QCOMPARE(bodyAt(base + "/server.db"), "404");

        program.terminate();
        QVERIFY(program.waitForFinished());
        // Termination must lead to an orderly exit with code 0, not to a death by signal.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QL_TEST(ServerLifeTest)
#include "ServerLifeTest.moc"
