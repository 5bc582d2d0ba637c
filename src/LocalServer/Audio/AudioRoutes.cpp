/*
 * Serves the audio catalogue over HTTP: JSON lists of albums and tracks, then the sounds and cover
 * pictures that those records link to. The list handlers check the form of app_key before they
 * read anything else, and answer 403 if it is wrong. The records carry full links built from ids,
 * and the sound and cover handlers turn the id in the path back into a catalogue entry, with 404
 * for an unknown one. No handler keeps state between calls.
 */
#include "LocalServer/Audio/AudioCatalogue.h"
#include "LocalServer/Audio/Sound.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

#include <QRandomGenerator>

#include <array>

// The audio-content service of the audiobook zone, as docs/PROTOCOL.md describes it.

namespace ql::server {

namespace {

using namespace audio;

/// Keys and secrets are 32 lowercase hexadecimal digits.
bool isWellFormedKey(const QString &key)
{
    static const QRegularExpression form("^[0-9a-f]{32}$");
    return form.match(key).hasMatch();
}

Response refused(const QString &message)
{
    Response response = Response::json({{"error", message}});
    response.status = 403;
    return response;
}

// Both values are judged by their form alone and nothing is recorded, so a client may register
// again at any time with the same result.
Response registration(const Call &call)
{
    if (!isWellFormedKey(call.request.text("app_key"))
        || !isWellFormedKey(call.request.text("app_secret")))
        return refused("unknown application");
    return Response::json({{"registered", true}});
}

QString coverUrl(const Call &call, qint64 albumId, const char *size)
{
    // The size only makes the two links differ. The cover handler does not read it and draws the
    // same scalable picture for both.
    return call.site.url(QString("/audio/v1/covers/%1.svg?size=%2").arg(albumId).arg(size));
}

QJsonObject albumRecord(const Call &call, const AudioAlbumEntry &album)
{
    return {{"id", album.id},
            {"album_title", album.title},
            {"album_intro", album.intro},
            {"tag_name", album.tag},
            {"include_track_count", album.trackCount},
            {"play_count", album.playCount},
            {"cover_url_small", coverUrl(call, album.id, "small")},
            {"cover_url_middle", coverUrl(call, album.id, "middle")}};
}

QJsonObject trackRecord(const Call &call, const AudioTrackEntry &track)
{
    return {{"id", track.id},
            {"album_id", track.albumId},
            {"track_title", track.title},
            {"duration", track.duration},
            {"order_num", track.orderNum},
            {"nickname", track.announcer},
            {"play_url", call.site.url(QString("/audio/v1/sound/%1.wav").arg(track.id))},
            {"cover_url_middle", coverUrl(call, track.albumId, "middle")}};
}

Response albums(const Call &call)
{
    if (!isWellFormedKey(call.request.text("app_key")))
        return refused("register first");
    const Request &request = call.request;
    QJsonArray records;
    // Another category is not an error: it gets an empty list, still with the fixed total_page.
    if (request.number("category_id") == 3) {
        const QList<AudioAlbumEntry> page =
            albumsOf(request.text("tag_name"), int(request.number("calc_dimension")),
                     int(request.number("page", 1)));
        // A count above 25 is cut to 25 and a negative one becomes 0, which gives an empty list.
        const qint64 count =
            std::clamp<qint64>(request.number("count", albumsPerPage), 0, albumsPerPage);
        // The smaller of the two numbers is needed because first() must not be asked for more than
        // the list holds, and the list is empty for an unknown tag, dimension or page.
        for (const AudioAlbumEntry &album : page.first(std::min<qsizetype>(count, page.size())))
            records.append(albumRecord(call, album));
    }
    return Response::json({{"albums", records}, {"total_page", pagesPerList}});
}

Response tracks(const Call &call)
{
    if (!isWellFormedKey(call.request.text("app_key")))
        return refused("register first");
    const Request &request = call.request;
    const QList<AudioTrackEntry> all = tracksOf(request.number("album_id"));
    const qint64 count = std::clamp<qint64>(request.number("count", 20), 1, 200);
    // Pages count from 1, and a page below 1 is read as 1. With 20 to a page, page 3 starts at
    // index 40, so an album of 41 tracks has one track there.
    const qint64 first = (std::max<qint64>(1, request.number("page", 1)) - 1) * count;
    // The page is cut from the ordered list before the shuffle, so each page holds the right
    // tracks and none repeats on another page. Past the end mid() gives an empty list.
    QList<AudioTrackEntry> page = all.mid(first, count);
    // A page lists its tracks in no particular order; the client sorts them.
    std::shuffle(page.begin(), page.end(), *QRandomGenerator::global());
    QJsonArray records;
    for (const AudioTrackEntry &track : page)
        records.append(trackRecord(call, track));
    // The total counts the whole album and not this page, so a client can tell when it has all the
    // tracks.
    return Response::json({{"tracks", records}, {"total_count", qint64(all.size())}});
}

Response sound(const Call &call)
{
    // The path pattern lets only digits through, but a number too long for 64 bits reads as 0. No
    // track has that id, so the answer is 404.
    const std::optional<AudioTrackEntry> entry = track(call.captures[0].toLongLong());
    if (!entry)
        return Response::error(404);
    // A player that seeks asks for the rest of the file from the new place on.
    Response whole{.contentType = "audio/wav", .body = soundOf(*entry)};
    // The bytes follow from the track id alone, so a tag made of the id stays true when a later
    // request fetches another part of the sound.
    whole.headers.append({"ETag", QString("\"track-%1\"").arg(entry->id).toLatin1()});
    return ranged(call.request, std::move(whole));
}

Response cover(const Call &call)
{
    const std::optional<AudioAlbumEntry> entry = album(call.captures[0].toLongLong());
    if (!entry)
        return Response::error(404);
    static const std::array<std::pair<const char *, const char *>, 8> palette{
        {{"#E8A87C", "#9C4F2E"},
         {"#85C1C8", "#2E6A73"},
         {"#B9A3D9", "#5B4485"},
         {"#E9C46A", "#8A6A1F"},
         {"#9BC995", "#3D6B37"},
         {"#F2A0A8", "#9A3E4A"},
         {"#8FA8D8", "#34497D"},
         {"#C9B79C", "#6B5A40"}}};
    // Neighbouring albums get different colours, as the remainder steps through the eight pairs.
    // Album 300001 leaves 1 and takes the second pair.
    const auto &[light, dark] = palette.at(size_t(entry->id % qint64(palette.size())));
    const QString initial = entry->title.left(2);
    // The initials are escaped because they become part of the SVG markup.
    return Response::svg(
        QString("<svg xmlns='http://www.w3.org/2000/svg' width='300' height='300' "
                "viewBox='0 0 300 300'><defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'>"
                "<stop offset='0' stop-color='%1'/>"
                "<stop offset='1' stop-color='%2'/></linearGradient></defs>"
                "<rect width='300' height='300' fill='url(#g)'/>"
                "<circle cx='150' cy='150' r='96' fill='none' stroke='white' "
                "stroke-opacity='0.35' stroke-width='3'/>"
                "<text x='150' y='172' font-size='64' text-anchor='middle' fill='white' "
                "font-family='Noto Sans CJK SC'>%3</text></svg>")
            .arg(QString(light), QString(dark), initial.toHtmlEscaped()));
}

} // namespace

// The digits in brackets in the last two patterns become captures[0] in sound and cover, so a
// pattern and its handler must change together.
void addAudioRoutes(Router &router)
{
    router.addPath("/audio/v1/register", registration);
    router.addPath("/audio/v1/albums", albums);
    router.addPath("/audio/v1/tracks", tracks);
    router.addPath(R"(/audio/v1/sound/(\d+)\.wav)", sound);
    router.addPath(R"(/audio/v1/covers/(\d+)\.svg)", cover);
}

} // namespace ql::server
