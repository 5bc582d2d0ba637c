/*
 * Sends a request made of an address and plain parameters and passes on the JSON object in the
 * reply. Callers must test the object first, since a reply in another form brings no error.
 */
#include "Account/ThirdLoginSDK/NetworkHelper.h"

#include "Network/NetworkConstructor.h"
#include "Network/NonQLNetworkService.h"

#include <QJsonDocument>

namespace ql::NetworkHelper {

void requestWithUrlCompleteBlock(const QString &address,
                                 const NetworkEntity::Parameters &parameters, Completion completion)
{
    NetworkEntity entity;
    // The question mark is added every time, so the address must come without a query of its own.
    entity.url = address + '?' + NetworkConstructor::getParamsStrByDict(parameters);
    NonQLNetworkService::sendRequestWithEntityCompletionBlcok(
        entity,
        [completion = std::move(completion)](const NetworkError &error, const QByteArray &body) {
            if (error || body.isEmpty()) {
                completion(std::nullopt, error ? std::optional<Error>(error)
                                               : Error{kUrlLoadingErrorDomain, 0, "空的回答"});
                return;
            }
            // Text that does not parse gives a null document, which is not an object, so it is
            // treated like an array.
            const QJsonDocument document = QJsonDocument::fromJson(body);
            completion(document.isObject() ? std::optional(document.object()) : std::nullopt,
                       std::nullopt);
        });
}

} // namespace ql::NetworkHelper
