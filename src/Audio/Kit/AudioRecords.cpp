#include "Audio/Kit/AudioRecords.h"

#include "Foundation/Record/Fields.h"

#include <QJsonObject>

namespace ql {

const RecordType &AudioAlbum::staticRecordType()
{
    static const RecordType type = describeRecord<AudioAlbum>(
        "AudioAlbum",
        {
            field<&AudioAlbum::albumId>("albumId").fromJsonKey("id"),
            field<&AudioAlbum::albumTitle>("albumTitle").fromJsonKey("album_title"),
            field<&AudioAlbum::albumIntro>("albumIntro").fromJsonKey("album_intro"),
            field<&AudioAlbum::includeTrackCount>("includeTrackCount")
                .fromJsonKey("include_track_count"),
            field<&AudioAlbum::playCount>("playCount").fromJsonKey("play_count"),
            field<&AudioAlbum::coverUrlSmall>("coverUrlSmall").fromJsonKey("cover_url_small"),
            field<&AudioAlbum::coverUrlMiddle>("coverUrlMiddle").fromJsonKey("cover_url_middle"),
        });
    return type;
}

QVariantMap AudioAlbum::toDictionary() const
{
    return {{"id", albumId},
            {"album_title", albumTitle},
            {"album_intro", albumIntro},
            {"include_track_count", includeTrackCount},
            {"play_count", playCount},
            {"cover_url_small", coverUrlSmall},
            {"cover_url_middle", coverUrlMiddle}};
}

AudioAlbumPtr AudioAlbum::fromDictionary(const QVariantMap &dictionary)
{
    return recordFromJson<AudioAlbum>(QJsonObject::fromVariantMap(dictionary));
}

bool AudioAlbum::operator==(const AudioAlbum &other) const
{
    return toDictionary() == other.toDictionary();
}

const RecordType &AudioTrack::staticRecordType()
{
    static const RecordType type = describeRecord<AudioTrack>(
        "AudioTrack",
        {
            field<&AudioTrack::trackId>("trackId").fromJsonKey("id"),
            field<&AudioTrack::trackTitle>("trackTitle").fromJsonKey("track_title"),
            field<&AudioTrack::duration>("duration"),
            field<&AudioTrack::orderNum>("orderNum").fromJsonKey("order_num"),
            field<&AudioTrack::nickname>("nickname"),
            field<&AudioTrack::playUrl>("playUrl").fromJsonKey("play_url"),
            field<&AudioTrack::coverUrlMiddle>("coverUrlMiddle").fromJsonKey("cover_url_middle"),
        });
    return type;
}

QVariantMap AudioTrack::toDictionary() const
{
    return {{"id", trackId},
            {"track_title", trackTitle},
            {"duration", duration},
            {"order_num", orderNum},
            {"nickname", nickname},
            {"play_url", playUrl},
            {"cover_url_middle", coverUrlMiddle}};
}

AudioTrackPtr AudioTrack::fromDictionary(const QVariantMap &dictionary)
{
    return recordFromJson<AudioTrack>(QJsonObject::fromVariantMap(dictionary));
}

bool AudioTrack::operator==(const AudioTrack &other) const
{
    return toDictionary() == other.toDictionary();
}

} // namespace ql
