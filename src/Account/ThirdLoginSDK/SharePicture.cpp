/*
 * Tells whether a picture can be shared and turns it into an image, fetching it when it is an
 * address. Ready images and refusals are posted, while a fetched image comes with the network's
 * reply.
 */
#include "Account/ThirdLoginSDK/SharePicture.h"

#include "Network/Addresses.h"
#include "Network/NonQLNetworkService.h"
#include "Platform/Core/Queues.h"

namespace ql {

bool isUsableSharePicture(const SharePicture &picture)
{
    if (const auto *image = std::get_if<QImage>(&picture))
        return !image->isNull();
    // An empty variant gives a null pointer here and is therefore not usable.
    const auto *address = std::get_if<QUrl>(&picture);
    return address && isWebAddress(*address);
}

void loadSharePicture(const SharePicture &picture, std::function<void(const QImage &)> completion)
{
    if (const auto *image = std::get_if<QImage>(&picture)) {
        postToMainThread([completion, image = *image] { completion(image); });
        return;
    }
    const auto *found = std::get_if<QUrl>(&picture);
    const QUrl address = found ? *found : QUrl();
    if (!isWebAddress(address)) {
        postToMainThread([completion] { completion({}); });
        return;
    }
    NonQLNetworkService::sendRequestWithEntityCompletionBlcok(
        {.url = address.toString(QUrl::FullyEncoded)},
        [completion](const NetworkError &error, const QByteArray &body) {
            // A body that is no picture also decodes to a null image, so callers see it like a
            // failed fetch.
            completion(error ? QImage() : QImage::fromData(body));
        });
}

} // namespace ql
