#pragma once

#include "Foundation/Record/BaseObject.h"

#include <QVariantMap>

namespace ql {

/// The order in which the service lists a tag's albums; its number is the one the service takes.
enum class AlbumSortDimension { Newest = 1, Hottest = 2, Classic = 3 };

/// An album of the audio-content service, as its answers describe it. Its dictionary form is the
/// service's own, so a record made from it equals the one it came from.
class AudioAlbum : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    qint64 albumId = 0;
    QString albumTitle;
    QString albumIntro;
    qint64 includeTrackCount = 0;
    qint64 playCount = 0;
    QString coverUrlSmall;
    QString coverUrlMiddle;

    QVariantMap toDictionary() const;
    static std::shared_ptr<AudioAlbum> fromDictionary(const QVariantMap &dictionary);
    bool operator==(const AudioAlbum &other) const;
};

/// One track of an album. `trackId` 0 stands for none.
class AudioTrack : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    qint64 trackId = 0;
    QString trackTitle;
    /// In whole seconds.
    qint64 duration = 0;
    /// The place in its album, from 1.
    qint64 orderNum = 0;
    /// The announcer's.
    QString nickname;
    QString playUrl;
    QString coverUrlMiddle;

    QVariantMap toDictionary() const;
    static std::shared_ptr<AudioTrack> fromDictionary(const QVariantMap &dictionary);
    bool operator==(const AudioTrack &other) const;
};

using AudioAlbumPtr = std::shared_ptr<AudioAlbum>;
using AudioTrackPtr = std::shared_ptr<AudioTrack>;
using AudioTrackList = QList<AudioTrackPtr>;
/// The one list object that the state, the player screen and its list share.
using SharedTrackList = std::shared_ptr<AudioTrackList>;

} // namespace ql
