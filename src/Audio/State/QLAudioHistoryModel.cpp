/*
 * Turns a track and its album into a play-history entry that can be stored: both are kept as
 * dictionaries, and the three fields are described by name.
 */
#include "Audio/State/QLAudioHistoryModel.h"

#include "Foundation/Record/Fields.h"

namespace ql {

QLAudioHistoryModel::QLAudioHistoryModel(const AudioTrack &track, qint64 time,
                                         const AudioAlbum &album)
    : trackDict(track.toDictionary())
    , albumDict(album.toDictionary())
    , lastTime(time)
{}

const RecordType &QLAudioHistoryModel::staticRecordType()
{
    static const RecordType type = describeRecord<QLAudioHistoryModel>(
        "QLAudioHistoryModel", {
                                   field<&QLAudioHistoryModel::trackDict>("trackDict"),
                                   field<&QLAudioHistoryModel::albumDict>("albumDict"),
                                   field<&QLAudioHistoryModel::lastTime>("lastTime"),
                               });
    return type;
}

bool stringArrayContainsString(const QStringList &texts, const QString &text)
{
    // A match may span two neighbours: "ab" and "cd" join to "abcd", which contains "bc". The
    // empty test is needed because contains() is true for an empty string.
    return !text.isEmpty() && texts.join(QString()).contains(text);
}

} // namespace ql
