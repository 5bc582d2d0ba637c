#pragma once

#include "Audio/Kit/AudioRecords.h"

namespace ql {

/// One entry of the play history: a track, its album and the second it had reached.
class QLAudioHistoryModel : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    QLAudioHistoryModel() = default;
    QLAudioHistoryModel(const AudioTrack &track, qint64 time, const AudioAlbum &album);

    QVariantMap trackDict;
    QVariantMap albumDict;
    qint64 lastTime = 0;

    AudioTrackPtr track() const { return AudioTrack::fromDictionary(trackDict); }
    AudioAlbumPtr album() const { return AudioAlbum::fromDictionary(albumDict); }
};

using QLAudioHistoryModelPtr = std::shared_ptr<QLAudioHistoryModel>;
using AudioHistory = QList<QLAudioHistoryModelPtr>;

/// Whether `text` occurs in the texts joined with nothing between them. An empty text never does.
bool stringArrayContainsString(const QStringList &texts, const QString &text);

} // namespace ql
