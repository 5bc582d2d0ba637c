/*
 * Checks the audio catalogue twice: directly through albumsOf(), tracksOf() and soundOf(), and
 * over HTTP against a TestServer. The direct calls supply the ids and durations that the HTTP
 * answers are held against, so both ways must describe the same albums and tracks. Many checks
 * pick an album by tag, dimension, page and position, which means that reordering the catalogue
 * breaks them even if its content stays the same. Each HTTP request goes through fetch(), which
 * blocks until the reply has finished.
 */
#include "LocalServer/Audio/AudioCatalogue.h"
#include "LocalServer/Audio/Sound.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

using namespace ql;
using namespace ql::test;
using namespace ql::server::audio;

namespace {

// Serves as both key and secret when registering, and as the key of the album and track requests
// below.
const QString appKey = "0123456789abcdef0123456789abcdef";

// The status stays 0 if no HTTP response came at all, and json() gives an empty object for a body
// that is not a JSON object, so a failed request shows up as a failed comparison.
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// Makes an asynchronous request synchronous by running a local event loop until the reply
// finishes. An empty range asks for the whole resource, and a non-empty form turns the GET into a
// POST.
Answer fetch(const QString &url, const QByteArray &range = {}, const QByteArray &form = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = form.isEmpty() ? manager.get(request) : manager.post(request, form);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Everything needed is copied out now, because the reply belongs to the local manager and does
    // not outlive this function.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->readAll(), reply->rawHeader("Content-Range")};
    reply->deleteLater();
    return answer;
}

// Walks each tag through each dimension and page. Dimensions and pages count from 1, not from 0.
QList<AudioAlbumEntry> everyAlbum()
{
    QList<AudioAlbumEntry> albums;
    for (const QString &tag : tags()) {
        for (int dimension = 1; dimension <= dimensions; ++dimension) {
            for (int page = 1; page <= pagesPerList; ++page)
                albums.append(albumsOf(tag, dimension, page));
        }
    }
    return albums;
}

} // namespace

class AudioServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void everyListIsFullAndNoTitleIsPartOfAnother()
    {
        const QList<AudioAlbumEntry> albums = everyAlbum();
        // One short page anywhere makes the total fall below this product.
        QCOMPARE(albums.size(), tags().size() * dimensions * pagesPerList * albumsPerPage);
        QStringList titles;
        for (const AudioAlbumEntry &album : albums)
            titles.append(album.title);
        // A title that occurs at two places is either a duplicate or a part of another. For "ab"
        // and "abc" the joined text is "ab\nabc", where "ab" is first found at 0 and last at 3.
        // The line feed keeps a match from running across two neighbouring titles.
        const QString all = titles.join('\n');
        for (const QString &title : titles)
            QVERIFY2(all.indexOf(title) == all.lastIndexOf(title), qPrintable(title));
        // A page past the end and an unknown tag both give an empty list.
        QVERIFY(albumsOf("都市生活", 1, 4).isEmpty());
        QVERIFY(albumsOf("未知", 1, 1).isEmpty());
    }

    void holdsTheAlbumsThatTheZoneMustCope()
    {
        QList<qint64> trackCounts;
        QList<qint64> playCounts;
        for (const AudioAlbumEntry &album : albumsOf("浪漫言情", 1, 1)) {
            trackCounts.append(album.trackCount);
            playCounts.append(album.playCount);
        }
        // The positions matter: the album at index 3 has no tracks and the one at index 4 has
        // four, and both are looked up by index below.
        QCOMPARE(trackCounts.first(5), QList<qint64>({41, 1, 120, 0, 4}));
        // The first two counts lie on either side of ten thousand.
        QCOMPARE(playCounts.first(3), QList<qint64>({9999, 10000, 123456}));
        const AudioAlbumEntry mixed = albumsOf("浪漫言情", 1, 1).at(4);
        const QList<AudioTrackEntry> tracks = tracksOf(mixed.id);
        QCOMPARE(tracks.at(0).title, "12");
        // Durations are in seconds, so this track runs for more than a minute.
        QVERIFY(tracks.at(1).duration > 70);
        QVERIFY(tracks.at(2).isBroken);
        QVERIFY(tracksOf(albumsOf("浪漫言情", 1, 1).at(3).id).isEmpty());
    }

    void eachSoundIsAsLongAsItsTrack()
    {
        for (const AudioTrackEntry &track : tracksOf(albumsOf("出版", 1, 1).value(0).id)
                                                + tracksOf(albumsOf("文学名著", 2, 3).at(7).id)) {
            const QByteArray sound = soundOf(track);
            QVERIFY(sound.startsWith("RIFF"));
            // A 44-byte header is followed by 8000 samples of 2 bytes for each second; a track of
            // 10 seconds gives 44 + 160000 = 160044 bytes.
            QCOMPARE(sound.size(), 44 + track.duration * 8000 * 2);
            // Heard, not silence: some second of it is loud.
            const auto *samples = reinterpret_cast<const qint16 *>(sound.constData() + 44);
            // Leaves out the header and halves the rest, as each sample takes two bytes: 160044
            // bytes hold 80000 samples.
            const qint64 count = (sound.size() - 44) / 2;
            // The limit is about an eighth of the 16-bit range. std::abs() works on an int here,
            // so even -32768 has a proper absolute value.
            QVERIFY(
                std::any_of(samples, samples + count, [](qint16 s) { return std::abs(s) > 4000; }));
        }
    }

    void answersOverHttp()
    {
        TestServer server;
        // A wrong key is refused on registering, and a request for albums that carries no key gets
        // the same 403.
        QCOMPARE(fetch(server.url("/audio/v1/register"), {}, "app_key=1&app_secret=2").status, 403);
        QCOMPARE(fetch(server.url("/audio/v1/register"), {},
                       ("app_key=" + appKey + "&app_secret=" + appKey).toUtf8())
                     .status,
                 200);
        QCOMPARE(fetch(server.url("/audio/v1/albums?tag_name=x")).status, 403);

        QUrlQuery query;
        // The first element spells out the pair type, from which the list's type is deduced; the
        // others are converted to it.
        for (const auto &[key, value] : {std::pair{"app_key", appKey},
                                         {"category_id", "3"},
                                         {"tag_name", "武侠仙侠"},
                                         {"calc_dimension", "2"},
                                         {"count", "25"},
                                         {"page", "3"}})
            query.addQueryItem(key, value);
        // Full encoding turns the Chinese tag into percent escapes before it is put into the
        // address.
        const QJsonArray albums =
            fetch(server.url("/audio/v1/albums?" + query.toString(QUrl::FullyEncoded)))
                .json()["albums"]
                .toArray();
        QCOMPARE(albums.size(), 25);
        const QJsonObject album = albums.first().toObject();
        QVERIFY(album["album_title"].toString().contains("武侠仙侠"));
        // The cover address is fetched as it stands, without server.url(), so the server has to
        // give it in absolute form.
        QCOMPARE(fetch(album["cover_url_small"].toString()).body.left(4), "<svg");

        // A page of tracks is complete, but in no order.
        const qint64 longAlbum = albumsOf("武侠仙侠", 1, 1).at(2).id;
        // Gathers the numbers of all six pages, 6 × 20 = 120 tracks, in the order in which they
        // were served.
        QList<qint64> orders;
        for (int page = 1; page <= 6; ++page) {
            const QJsonArray tracks =
                fetch(server.url(QString("/audio/v1/tracks?app_key=%1&album_id=%2&count=20&page=%3")
                                     .arg(appKey)
                                     .arg(longAlbum)
                                     .arg(page)))
                    .json()["tracks"]
                    .toArray();
            QCOMPARE(tracks.size(), 20);
            for (const QJsonValue &track : tracks)
                orders.append(track.toObject()["order_num"].toInteger());
        }
        // Must be checked before the sort below, which destroys the order served.
        QVERIFY(!std::ranges::is_sorted(orders));
        std::ranges::sort(orders);
        // With 120 numbers collected, a lowest of 1, a highest of 120 and 120 different values
        // mean that each track came exactly once, with no gap and no repeat between pages.
        QCOMPARE(orders.first(), 1);
        QCOMPARE(orders.last(), 120);
        QCOMPARE(QSet<qint64>(orders.begin(), orders.end()).size(), 120);
    }

    void servesSoundByRange()
    {
        TestServer server;
        const AudioTrackEntry track = tracksOf(albumsOf("都市生活", 1, 1).at(1).id).first();
        const QString address = server.url(QString("/audio/v1/sound/%1.wav").arg(track.id));
        // The same sum as for the generated sound: 16000 bytes a second after the header.
        const qint64 size = 44 + track.duration * 16000;
        const Answer whole = fetch(address);
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.body.size(), size);
        // A range without an end runs to the last byte, and the answer must be 206 instead of 200.
        const Answer rest = fetch(address, "bytes=1000-");
        QCOMPARE(rest.status, 206);
        QCOMPARE(rest.body, whole.body.mid(1000));
        // The last position is inclusive, hence size - 1: a sound of 160044 bytes gives "bytes
        // 1000-160043/160044".
        QCOMPARE(rest.contentRange, QString("bytes 1000-%1/%2").arg(size - 1).arg(size).toLatin1());
        QCOMPARE(fetch(server.url("/audio/v1/sound/1.wav")).status, 404);
    }
};

QL_TEST(AudioServiceTest)
#include "AudioServiceTest.moc"
