/*
 * Checks how scripts travel from a server's folder through download and signature check into the
 * script engine, and which of them stay stored on the disk. Fixes fills the folder and installs
 * the server's public key, checkAndWait() runs one whole check, and ran() looks for the online
 * parameter that a script from marking() sets. Parameters, stored scripts and the key outlive a
 * single test, so init() resets them. A test that expects scripts to run has to call
 * trustTheServer() before checkAndWait().
 */
#include "Foundation/Config/Config.h"
#include "Foundation/Config/UserConfig.h"
#include "Network/HotFix/HotFixManager.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

/// Sets the online parameter `name` to "ran".
QByteArray marking(const QString &name)
{
    // The name goes into the script unescaped, so it must hold no quote or backslash.
    return QString("quillane.setOnlineParameter('%1', 'ran');").arg(name).toUtf8();
}

class Fixes
{
public:
    // Keeps a reference, so the server must outlive this object. The folder is made here because
    // publish() can't open a file in a missing one.
    explicit Fixes(TestServer &server)
        : m_server(server)
    {
        QDir().mkpath(folder());
    }

    QString folder() const { return m_server.dataFolder() + "/hotfix"; }

    void publish(const QString &name, const QByteArray &script) const
    {
        // WriteOnly truncates, so publishing a name again replaces its script. A failed QVERIFY
        // marks the test as failed but returns from this helper alone; the caller goes on.
        QFile file(folder() + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
    }

    /// The key that the server writes when it first answers.
    void trustTheServer() const
    {
        // Signing in serves only to get a first answer out of the server; without one, the key
        // file might not exist when it is opened below.
        m_server.signInAsGuest();
        QFile key(m_server.dataFolder() + "/hotfix-public-key.txt");
        QVERIFY(key.open(QIODevice::ReadOnly));
        Config::setForThisRun("hotFixPublicKey", QString::fromLatin1(key.readAll().trimmed()));
    }

private:
    TestServer &m_server;
};

void checkAndWait()
{
    // The order matters: drain() waits for the work on the download queue, and processEvents()
    // then delivers what that work has posted to this thread.
    HotFixManager::checkHotFixFileAndDownload();
    HotFixManager::downloadQueue().drain();
    QCoreApplication::processEvents();
}

bool ran(const QString &name)
{
    return AnalyticsOnlineParameter::value(name) == "ran";
}

QString storedPath(const QString &name)
{
    return Home::library() + "/HotFix/" + name;
}

} // namespace

class HotFixTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AnalyticsOnlineParameter::replaceAll({});
        HotFixManager::deleteAllLocalJsFile();
        Config::setForThisRun("hotFixPublicKey", {});
    }

    void listingsSkipWhatCannotBeAScript_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("addresses");
        using Kind = HotFixManager::Listing::Kind;
        // "jsonvalue" holds JSON as text, not as an object, so the list is serialized once by
        // itself and again inside the outer answer.
        const auto listing = [](const QJsonArray &urls) {
            const QString inner = QJsonDocument(QJsonObject{{"jsurls", urls}}).toJson();
            return QJsonDocument(QJsonObject{{"info", QJsonObject{{"jsonvalue", inner}}}}).toJson();
        };
        QTest::newRow("not JSON") << QByteArray("<html>") << int(Kind::Unusable) << QStringList();
        QTest::newRow("info is a list")
            << QByteArray("{\"info\":[1]}") << int(Kind::Unusable) << QStringList();
        QTest::newRow("empty text")
            << QByteArray("{\"info\":{\"jsonvalue\":\"\"}}") << int(Kind::Clear) << QStringList();
        // A well-formed list without a script is unusable; it does not count as an order to clear.
        QTest::newRow("no scripts") << listing({}) << int(Kind::Unusable) << QStringList();
        QTest::newRow("odd entries")
            << listing({1, QJsonObject(), "http://h/", "http://h/.", "http://h/a/..",
                        "ftp://h/a.js", "http://h/a.js.sig", "https://h/ok.js?v=1"})
            << int(Kind::Scripts) << QStringList({"https://h/ok.js?v=1"});
    }

    void listingsSkipWhatCannotBeAScript()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, kind);
        QFETCH(QStringList, addresses);
        const HotFixManager::Listing listing = HotFixManager::parseConfigAnswer(answer);
        QCOMPARE(int(listing.kind), kind);
        QCOMPARE(listing.addresses, addresses);
        // The suffix belongs to the path and goes before the query; added at the end it would give
        // "ok.js?v=1.sig".
        QCOMPARE(HotFixManager::signatureAddressOf("https://h/ok.js?v=1"),
                 "https://h/ok.js.sig?v=1");
    }

    void onlySignedScriptsRunAndReachTheBridge()
    {
        TestServer server;
        Fixes fixes(server);
        fixes.trustTheServer();
        fixes.publish("a.js", marking("fixA")
                                  + "quillane.toast('修好了');"
                                    "quillane.setDeveloperSwitch('showTokenRefresh', true);");
        fixes.publish("b.js", marking("fixB"));
        ToastLog toasts;
        checkAndWait();
        QVERIFY(ran("fixA") && ran("fixB"));
        QVERIFY(toasts.waitFor("修好了"));
        QVERIFY(UserConfig::sharedInstance().showTokenRefresh());
        QCOMPARE(HotFixManager::localJsFilesNames(), QStringList({"a.js", "b.js"}));

        // A script changed on the disk fails its signature: it is deleted, not run, and fetched
        // again at the next launch.
        AnalyticsOnlineParameter::replaceAll({});
        QFile tampered(storedPath("a.js"));
        QVERIFY(tampered.open(QIODevice::Append));
        // The text is appended, so the script still begins with the code that sets fixA. Had it
        // run, both fixA and tampered would be set; hence the check below wants neither, while
        // b.js still runs.
        tampered.write("quillane.setOnlineParameter('tampered', 'ran');");
        tampered.close();
        // Starts the engine without asking the server first, so what runs comes from the stored
        // files, on the queue that is drained next.
        HotFixManager::downloadQueue().run([] { HotFixManager::startHotFixEngine({}); });
        HotFixManager::downloadQueue().drain();
        QVERIFY(!ran("tampered") && !ran("fixA") && ran("fixB"));
        QVERIFY(!QFile::exists(storedPath("a.js")) && !QFile::exists(storedPath("a.js.sig")));
        checkAndWait();
        QVERIFY(ran("fixA"));
    }

    void nothingRunsWithoutAKeyOrTheService()
    {
        TestServer server;
        Fixes fixes(server);
        fixes.publish("a.js", marking("fixA"));
        checkAndWait();
        // Without a key the listing is not even requested, although a script is waiting on the
        // server.
        QVERIFY(server.requests("/brenmoor/getconfig").isEmpty());

        fixes.trustTheServer();
        checkAndWait();
        QVERIFY(ran("fixA"));
        AnalyticsOnlineParameter::replaceAll({});
        // With the server gone, a.js is still stored from the run before. It must not run, but an
        // outage must not delete it either.
        server.stop();
        checkAndWait();
        QVERIFY(!ran("fixA"));
        QVERIFY(QFile::exists(storedPath("a.js")));
    }

    void anotherKeyRunsNothing()
    {
        TestServer server;
        Fixes fixes(server);
        fixes.publish("a.js", marking("fixA"));
        // Decodes to 32 bytes but is not the key that the server signs with. trustTheServer() is
        // left out because it would replace this value. A script that fails the check is not kept
        // on the disk either.
        Config::setForThisRun("hotFixPublicKey", QString(QByteArray(32, 'k').toBase64()));
        checkAndWait();
        QVERIFY(!ran("fixA"));
        QVERIFY(HotFixManager::localJsFilesNames().isEmpty());
    }

    void theFolderFollowsTheListing()
    {
        TestServer server;
        Fixes fixes(server);
        fixes.trustTheServer();
        fixes.publish("a.js", marking("fixA"));
        fixes.publish("c.js", marking("fixC"));
        checkAndWait();
        // c.js was stored by the first check. Once the server no longer offers it, the next check
        // has to remove the stored copy.
        QFile::remove(fixes.folder() + "/c.js");
        fixes.publish("b.js", marking("fixB"));
        // 300 << 10 is 307,200 spaces before a working script. Leading spaces are valid code, so
        // it is the size, not the content, that keeps it from running or being stored.
        fixes.publish("huge.js", QByteArray(300 << 10, ' ') + marking("huge"));
        checkAndWait();
        QCOMPARE(HotFixManager::localJsFilesNames(), QStringList({"a.js", "b.js"}));
        QVERIFY(!ran("huge"));

        QFile::remove(fixes.folder() + "/a.js");
        QFile::remove(fixes.folder() + "/b.js");
        // huge.js was not stored here but still lies in the server's folder, so it has to go too
        // before that folder is empty.
        QFile::remove(fixes.folder() + "/huge.js");
        checkAndWait();
        QVERIFY(HotFixManager::localJsFilesNames().isEmpty());
    }

    void anEndlessScriptIsStoppedAndTheNextStillRuns()
    {
        TestServer server;
        Fixes fixes(server);
        fixes.trustTheServer();
        // checkAndWait() can return only if the endless loop is broken off. The thrown error in
        // b.js must not stop the others either; the working script is the last by name.
        fixes.publish("a.js", "for (;;) {}");
        fixes.publish("b.js", "throw 'oops';");
        fixes.publish("c.js", marking("fixC"));
        checkAndWait();
        QVERIFY(ran("fixC"));
    }
};

QL_TEST(HotFixTest)
#include "HotFixTest.moc"
