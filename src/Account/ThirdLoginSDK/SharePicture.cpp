#include "Account/ThirdLoginSDK/SharePicture.h"

#include "Network/Addresses.h"
#include "Network/NonQLNetworkService.h"
#include "Platform/Core/Queues.h"

#include <QUrl>

namespace ql {

namespace {

QUrl addressOf(const QVariant &picture)
{
    if (picture.typeId() == QMetaType::QUrl)
        return picture.toUrl();
    if (picture.typeId() == QMetaType::QString)
        return QUrl(picture.toString());
    return {};
}

} // namespace

bool isUsableSharePicture(const QVariant &picture)
{
    if (picture.typeId() == QMetaType::QImage)
        return !picture.value<QImage>().isNull();
    return isWebAddress(addressOf(picture));
}

void loadSharePicture(const QVariant &picture, std::function<void(const QImage &)> completion)
{
    if (picture.typeId() == QMetaType::QImage) {
        postToMainThread([completion, image = picture.value<QImage>()] { completion(image); });
        return;
    }
    const QUrl address = addressOf(picture);
    if (!isWebAddress(address)) {
        postToMainThread([completion] { completion({}); });
        return;
    }
    NonQLNetworkService::sendRequestWithEntityCompletionBlcok(
        {.url = address.toString(QUrl::FullyEncoded)},
        [completion](const NetworkError &error, const QByteArray &body) {
            completion(error ? QImage() : QImage::fromData(body));
        });
}

} // namespace ql
