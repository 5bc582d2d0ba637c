#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The audio-content service's catalogue: albums under the zone's tags, each tag with three sort
// dimensions of three pages, and the tracks of every album. All of it follows from the ids, so
// nothing is stored.
namespace ql::server::audio {

inline constexpr int dimensions = 3;
inline constexpr int pagesPerList = 3;
inline constexpr int albumsPerPage = 25;

struct AudioAlbumEntry
{
    qint64 id = 0;
    QString title;
    QString intro;
    QString tag;
    qint64 trackCount = 0;
    qint64 playCount = 0;
};

struct AudioTrackEntry
{
    qint64 id = 0;
    qint64 albumId = 0;
    qint64 orderNum = 0;
    QString title;
    qint64 duration = 0;
    QString announcer;
    /// Its sound file is not a sound.
    bool isBroken = false;
};

const QStringList &tags();

/// One page of a tag's list in a dimension; empty past the last page or for an unknown tag.
QList<AudioAlbumEntry> albumsOf(const QString &tag, int dimension, int page);
std::optional<AudioAlbumEntry> album(qint64 id);

/// All the album's tracks, in order.
QList<AudioTrackEntry> tracksOf(qint64 albumId);
std::optional<AudioTrackEntry> track(qint64 id);

} // namespace ql::server::audio
