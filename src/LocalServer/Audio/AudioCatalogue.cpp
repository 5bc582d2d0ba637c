/*
 * Computes albums and tracks from their ids by plain arithmetic, so the same id gives the same
 * entry on each call. An album id encodes its tag, dimension, page and place on the page, and a
 * track id is the album id times 1000 plus the track's order. Listing goes from those coordinates
 * to ids, and lookup takes an id apart again, so both directions must use the same constants. Both
 * end in makeAlbum, which expects an id already known to be in range.
 */
#include "LocalServer/Audio/AudioCatalogue.h"

namespace ql::server::audio {

namespace {

constexpr qint64 firstAlbumId = 300001;
// Leaves room for orders 1 to 999 under an album. The longest album has 120 tracks, so an order
// never runs into the next album's ids.
constexpr qint64 tracksPerAlbumId = 1000;

/// The albums that each tag's first page of the newest list begins with, by place.
enum class Special {
    // The values are places on the page, counted from 0, because specialOf casts the place
    // straight to this type.
    FortyOneTracks = 0,
    OneTrack = 1,
    HundredTwentyTracks = 2,
    NoTracks = 3,
    Mixed = 4,
};
constexpr int specialCount = 5;

const QStringList names{"长街灯火", "雨巷来信", "北岸旧事", "星港夜话", "云间客栈", "青石小院",
                        "潮汐之声", "远山回响", "白塔钟声", "松风明月", "渡口晚晴", "海雾灯塔",
                        "旧城书简", "竹林清谈", "寒江孤舟", "春日迟迟", "夏夜晚风", "秋水长天",
                        "冬雪围炉", "归途漫漫", "半岛晨光", "岩下茶事", "风铃小镇", "织梦人家",
                        "航海日志", "山城故人", "琥珀时光"};
// The empty first kind leaves the first 27 places of a tag with the bare names. 27 names times 9
// kinds make 243 titles, enough for the 225 places under a tag; with more pages or larger ones,
// the index into this list could pass its end.
const QStringList kinds{"", "纪事", "笔记", "往事", "夜谈", "之约", "手记", "物语", "新编"};
const QStringList announcers{"林听", "苏墨", "陈一舟", "安然", "周远"};
const QStringList phrases{"启程", "相逢", "夜雨", "转机", "远行", "归来",
                          "风起", "灯下", "重逢", "潮落", "晨雾", "回声"};

/// A small, stable mix of a number.
quint32 mix(qint64 value)
{
    // The product is unsigned, so it wraps without undefined behaviour. The shifts fold high bits
    // into the low ones, which the callers' remainders depend on.
    auto x = quint64(value) * 0x9E3779B97F4A7C15ULL;
    x ^= x >> 31;
    return quint32(x ^ (x >> 17));
}

std::optional<Special> specialOf(qint64 id)
{
    const qint64 place = (id - firstAlbumId) % albumsPerPage;
    // Lists are numbered through all tags, nine to a tag: three dimensions of three pages. A
    // multiple of nine is therefore page 1 of dimension 1.
    const qint64 list = (id - firstAlbumId) / albumsPerPage;
    // Only the first page of the newest list of each tag.
    if (list % (dimensions * pagesPerList) != 0 || place >= specialCount)
        return std::nullopt;
    return Special(place);
}

AudioAlbumEntry makeAlbum(qint64 id)
{
    const qint64 list = (id - firstAlbumId) / albumsPerPage;
    const qint64 tagIndex = list / (dimensions * pagesPerList);
    const QString tag = tags().at(tagIndex);
    // Each place under a tag has a name of its own; no name ends as another ends with a kind, so
    // no title is a part of another.
    const qint64 place = id - firstAlbumId - tagIndex * dimensions * pagesPerList * albumsPerPage;
    // The offset of five names per tag makes tags begin differently. Album 300226 is place 0 of
    // the second tag, so it takes the sixth name, 青石小院, with no kind added.
    const QString name =
        names.at((place + tagIndex * 5) % names.size()) + kinds.at(place / names.size());
    // The different offsets added to the id keep the track count and the play count from following
    // each other. An ordinary album has 3 to 24 tracks.
    AudioAlbumEntry album{.id = id,
                          .title = QString("%1（%2）").arg(name, tag),
                          .intro = QString("%1里的故事，一集一集讲给你听。").arg(name),
                          .tag = tag,
                          .trackCount = 3 + mix(id + 7) % 22,
                          .playCount = 120 + mix(id + 13) % 300000};
    // An ordinary album becomes -1, which matches no case, and keeps its computed values.
    switch (specialOf(id).value_or(Special(-1))) {
    case Special::FortyOneTracks:
        album.trackCount = 41;
        album.playCount = 9999;
        break;
    case Special::OneTrack:
        album.trackCount = 1;
        album.playCount = 10000;
        break;
    case Special::HundredTwentyTracks:
        album.trackCount = 120;
        album.playCount = 123456;
        break;
    case Special::NoTracks:
        album.trackCount = 0;
        break;
    case Special::Mixed:
        album.trackCount = 4;
        album.intro = "有一集只有数字作名字，有一集很长，还有一集的声音坏了。";
        break;
    }
    return album;
}

} // namespace

const QStringList &tags()
{
    static const QStringList all{
        "都市生活", "官场商战", "浪漫言情", "青春校园", "古言宫斗", "穿越架空", "玄幻奇幻",
        "武侠仙侠", "恐怖嫌疑", "历史军事", "探索推理", "科幻游戏", "文学名著", "诗词散文",
        "社科经营", "博集天卷", "读客图书", "磨铁阅读", "中信出版", "果麦文化", "正能量有声书"};
    return all;
}

QList<AudioAlbumEntry> albumsOf(const QString &tag, int dimension, int page)
{
    const qsizetype tagIndex = tags().indexOf(tag);
    if (tagIndex < 0 || dimension < 1 || dimension > dimensions || page < 1 || page > pagesPerList)
        return {};
    // The second tag (index 1) in dimension 2, page 3, gives (1 * 3 + 1) * 3 + 2 = 14, so its ids
    // run from 300351 to 300375.
    const qint64 list = (tagIndex * dimensions + (dimension - 1)) * pagesPerList + (page - 1);
    QList<AudioAlbumEntry> albums;
    for (int place = 0; place < albumsPerPage; ++place)
        albums.append(makeAlbum(firstAlbumId + list * albumsPerPage + place));
    return albums;
}

std::optional<AudioAlbumEntry> album(qint64 id)
{
    // One past the last id: 21 tags of 225 albums end before 304726. The check also keeps
    // makeAlbum from indexing past the tags.
    const qint64 last =
        firstAlbumId + qint64(tags().size()) * dimensions * pagesPerList * albumsPerPage;
    if (id < firstAlbumId || id >= last)
        return std::nullopt;
    return makeAlbum(id);
}

QList<AudioTrackEntry> tracksOf(qint64 albumId)
{
    const std::optional<AudioAlbumEntry> owner = album(albumId);
    if (!owner)
        return {};
    const bool isMixed = specialOf(albumId) == Special::Mixed;
    QList<AudioTrackEntry> tracks;
    for (qint64 order = 1; order <= owner->trackCount; ++order) {
        const qint64 id = albumId * tracksPerAlbumId + order;
        // The title and duration come from the track id, but the announcer comes from the album
        // id, so one voice reads a whole album.
        AudioTrackEntry track{
            .id = id,
            .albumId = albumId,
            .orderNum = order,
            .title = QString("第%1集 %2").arg(order).arg(phrases.at(mix(id) % phrases.size())),
            .duration = 6 + mix(id + 3) % 15,
            .announcer = announcers.at(mix(albumId) % announcers.size())};
        if (isMixed && order == 1)
            track.title = "12";
        if (isMixed && order == 2) {
            track.title = "第2集 长夜";
            track.duration = 75;
        }
        if (isMixed && order == 3) {
            track.title = "第3集 坏掉的录音";
            track.isBroken = true;
        }
        tracks.append(track);
    }
    return tracks;
}

std::optional<AudioTrackEntry> track(qint64 id)
{
    // Track 300001007 is order 7 of album 300001. A zero, negative or unknown id leads to an album
    // that does not exist, whose empty track list makes the order check fail.
    const qint64 albumId = id / tracksPerAlbumId;
    const qint64 order = id % tracksPerAlbumId;
    const QList<AudioTrackEntry> tracks = tracksOf(albumId);
    if (order < 1 || order > tracks.size())
        return std::nullopt;
    return tracks.at(order - 1);
}

} // namespace ql::server::audio
