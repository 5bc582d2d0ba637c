#pragma once

#include "Audio/Kit/AudioRecords.h"
#include "Audio/Kit/AudioRequestManager.h"

#include <QJsonValue>
#include <QObject>

#include <functional>

namespace ql {

/// The zone's way to the audio-content service: pages of albums of a category tag in a sort
/// dimension, and pages of an album's tracks. The first use registers the application's key.
/// A completion gets a list, empty when the service had no records, or an error.
class QLAudioNetWorkManager : public QObject, private AudioRequestManagerDelegate
{
public:
    static QLAudioNetWorkManager &defaultManager();

    using AlbumsCompletion =
        std::function<void(const QList<AudioAlbumPtr> &albums, const NetworkError &error)>;
    using TracksCompletion =
        std::function<void(const AudioTrackList &tracks, const NetworkError &error)>;

    /// The completion is dropped once `receiver` is gone.
    void requestListWithCategoryTagCategoryTypeCountPageCompletionBlock(
        const QString &tag, AlbumSortDimension categoryType, qint64 count, qint64 page,
        const QObject *receiver, AlbumsCompletion completion);
    void requestAlbumDateWithIdPageCountCompletionBlock(qint64 albumId, qint64 page, qint64 count,
                                                        const QObject *receiver,
                                                        TracksCompletion completion);

    /// The records of an answer: an array of them, or an object that holds one under the key.
    static QList<AudioAlbumPtr> receivedData(const QJsonValue &answer);
    static AudioTrackList handleResult(const QJsonValue &answer);

private:
    QLAudioNetWorkManager();
    void didRegisterSucceed() override;
    void didRegisterFailWithError(const NetworkError &error) override;
};

} // namespace ql
