/*
 * Sends two kinds of query to the audio-content service and turns the JSON answers into records.
 * Creating the shared object also registers the application's key, and the outcome of that is only
 * logged. Both queries take the same path: the parameters go into a map, AudioRequestManager
 * carries the request, and recordsOf() reads the answer before the caller's completion gets it. An
 * error reaches the completion together with an empty list.
 */
#include "Audio/State/QLAudioNetWorkManager.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Log/LoggerManager.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ql {

namespace {

/// The service's category of the zone's tags.
constexpr int zoneCategoryId = 3;

enum class EmptyRecords { Skipped, Kept };

template<typename Record>
QList<std::shared_ptr<Record>> recordsOf(const QJsonValue &answer, const QString &key,
                                         EmptyRecords empty)
{
    // An object without the key, a value there that is no array, and an answer that is neither
    // object nor array all give an empty array. Such an answer therefore ends as a list without
    // records, not as an error.
    const QJsonArray elements =
        answer.isObject() ? answer.toObject().value(key).toArray() : answer.toArray();
    QList<std::shared_ptr<Record>> records;
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        // The answer [{}, {"a": 1}] gives one record with Skipped and two with Kept. Elements that
        // are no objects, such as null, are dropped in both cases.
        if (element.toObject().isEmpty() && empty == EmptyRecords::Skipped)
            continue;
        records.append(recordFromJson<Record>(element.toObject()));
    }
    return records;
}

} // namespace

QLAudioNetWorkManager &QLAudioNetWorkManager::defaultManager()
{
    // Allocated once and never deleted, so the delegate that the constructor hands to the request
    // manager stays valid until the process ends, static destruction included.
    static auto *manager = new QLAudioNetWorkManager;
    return *manager;
}

QLAudioNetWorkManager::QLAudioNetWorkManager()
{
    AudioRequestManager &requests = AudioRequestManager::sharedInstance();
    // The delegate is set before the registration starts, so that even an outcome that came at
    // once would find its receiver.
    requests.setDelegate(this);
    requests.registerAppKeyAppSecret(Config::text("audioAppKey"), Config::text("audioAppSecret"));
}

void QLAudioNetWorkManager::didRegisterSucceed()
{
    qInfo().noquote() << LoggerManager::DDLog("有声书服务注册成功");
}

void QLAudioNetWorkManager::didRegisterFailWithError(const NetworkError &error)
{
    qWarning().noquote() << LoggerManager::DDLog("有声书服务注册失败: " + error.description());
}

void QLAudioNetWorkManager::requestListWithCategoryTagCategoryTypeCountPageCompletionBlock(
    const QString &tag, AlbumSortDimension categoryType, qint64 count, qint64 page,
    const QObject *receiver, AlbumsCompletion completion)
{
    const QVariantMap parameters{{"category_id", zoneCategoryId},
                                 {"tag_name", tag},
                                 {"calc_dimension", uint(categoryType)},
                                 {"count", count},
                                 {"page", page}};
    AudioRequestManager::sharedInstance().requestDataWithType(
        AudioRequestType::AlbumsOfTag, parameters, receiver,
        [completion = std::move(completion)](const QJsonValue &answer, const NetworkError &error) {
            if (error) {
                qWarning().noquote() << LoggerManager::DDLog(
                    QString("DataManager请求错误: %1").arg(error.description()));
                completion({}, error);
                return;
            }
            completion(receivedData(answer), {});
        });
}

void QLAudioNetWorkManager::requestAlbumDateWithIdPageCountCompletionBlock(
    qint64 albumId, qint64 page, qint64 count, const QObject *receiver, TracksCompletion completion)
{
    const QVariantMap parameters{{"album_id", albumId}, {"count", count}, {"page", page}};
    AudioRequestManager::sharedInstance().requestDataWithType(
        AudioRequestType::TracksOfAlbum, parameters, receiver,
        [completion = std::move(completion)](const QJsonValue &answer, const NetworkError &error) {
            if (error) {
                qWarning().noquote() << LoggerManager::DDLog(
                    QString("DataManager请求 album数据 错误:%1").arg(error.description()));
                completion({}, error);
                return;
            }
            completion(handleResult(answer), {});
        });
}

QList<AudioAlbumPtr> QLAudioNetWorkManager::receivedData(const QJsonValue &answer)
{
    return recordsOf<AudioAlbum>(answer, "albums", EmptyRecords::Skipped);
}

AudioTrackList QLAudioNetWorkManager::handleResult(const QJsonValue &answer)
{
    // Unlike an empty album, an empty track object keeps its place, so the list has as many
    // entries as the answer has objects.
    return recordsOf<AudioTrack>(answer, "tracks", EmptyRecords::Kept);
}

} // namespace ql
