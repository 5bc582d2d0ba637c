/*
 * Runs the audio catalogue client against a local test server and checks the requests it sends,
 * the albums it hands back and its parsing of raw JSON. The asynchronous calls are turned into
 * plain ones by polling until the callback has filled a result. The client, its registration and
 * the server are shared by all tests, so the slots build on each other in declared order:
 * registration comes first, and a changed answer is put back before the next test.
 */
#include "Audio/Kit/AudioRequestManager.h"
#include "Audio/State/QLAudioNetWorkManager.h"
#include "Foundation/Config/Config.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace ql;
using namespace ql::test;

namespace {

// At file scope because a Qt message handler is a plain function pointer and cannot capture
// anything.
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged.append(message);
}

struct Albums
{
    QList<AudioAlbumPtr> albums;
    NetworkError error;
    bool isDone = false;
};

// If no callback comes before the wait runs out, isDone stays false and the list is empty, so a
// test for an empty answer has to check isDone as well.
Albums requestAlbums(const QString &tag)
{
    Albums outcome;
    QLAudioNetWorkManager::defaultManager()
        .requestListWithCategoryTagCategoryTypeCountPageCompletionBlock(
            tag, AlbumSortDimension::Hottest, 25, 1, nullptr,
            [&](const QList<AudioAlbumPtr> &albums, const NetworkError &error) {
                outcome = {albums, error, true};
            });
    (void)waitUntil([&] { return outcome.isDone; });
    return outcome;
}

} // namespace

class AudioCatalogueClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<TestServer>(); }

    void registersOnceWithoutTellingTheSecret()
    {
        const QString secret = Config::text("audioAppSecret");
        QCOMPARE(secret.size(), 32);
        qInstallMessageHandler(keepMessage);
        // A refused key is logged, but not the secret.
        Config::setForThisRun("audioAppKey", "short");
        QLAudioNetWorkManager::defaultManager();
        QVERIFY(waitUntil([this] { return !m_server->requests("/audio/v1/register").isEmpty(); }));
        QVERIFY(waitUntil([] { return !logged.isEmpty(); }));
        qInstallMessageHandler(nullptr);
        QCOMPARE(m_server->requests("/audio/v1/register").first().text("app_secret"), secret);
        for (const QString &message : logged)
            QVERIFY2(!message.contains(secret), qPrintable(message));
        QVERIFY(!AudioRequestManager::sharedInstance().isRegistered());
        // The value set for this run outlives the test, so "short" has to go before the key is
        // read again for the registration that succeeds.
        Config::setForThisRun("audioAppKey", {});
        AudioRequestManager::sharedInstance().registerAppKeyAppSecret(Config::text("audioAppKey"),
                                                                      secret);
        QVERIFY(waitUntil([] { return AudioRequestManager::sharedInstance().isRegistered(); }));
    }

    void readsAlbumsAndCallsBackAlsoForNone()
    {
        const Albums found = requestAlbums("古言宫斗");
        QVERIFY(!found.error);
        QCOMPARE(found.albums.size(), 25);
        QVERIFY(found.albums.first()->albumTitle.contains("古言宫斗"));
        QVERIFY(found.albums.first()->coverUrlSmall.startsWith(m_server->url()));

        const Albums none = requestAlbums("没有的标签");
        QVERIFY(none.isDone);
        QVERIFY(!none.error);
        QVERIFY(none.albums.isEmpty());

        m_server->answerWith("/audio/v1/albums", "not json");
        QVERIFY(requestAlbums("古言宫斗").error);
        m_server->answerNormally("/audio/v1/albums");
    }

    void readsRecordsOfEitherForm()
    {
        const QJsonObject one{{"id", 5}, {"album_title", "长街灯火"}};
        // Of the two entries the empty object is dropped, which leaves one album.
        QCOMPARE(QLAudioNetWorkManager::receivedData(
                     QJsonObject{{"albums", QJsonArray{one, QJsonObject()}}})
                     .size(),
                 1);
        // A bare array works like the "albums" object; the number and the string in it are
        // skipped.
        QCOMPARE(QLAudioNetWorkManager::receivedData(QJsonArray{one, 3, "x"}).size(), 1);
        QVERIFY(QLAudioNetWorkManager::receivedData(QJsonValue("albums")).isEmpty());
        // An empty track record is still a track.
        QCOMPARE(
            QLAudioNetWorkManager::handleResult(QJsonObject{{"tracks", QJsonArray{QJsonObject()}}})
                .size(),
            1);
        const AudioAlbumPtr album = QLAudioNetWorkManager::receivedData(QJsonArray{one}).first();
        // Both sides are dereferenced to compare the fields, since two shared pointers to equal
        // albums would differ.
        QCOMPARE(*AudioAlbum::fromDictionary(album->toDictionary()), *album);
    }

private:
    std::unique_ptr<TestServer> m_server;
};

QL_TEST(AudioCatalogueClientTest)
#include "AudioCatalogueClientTest.moc"
