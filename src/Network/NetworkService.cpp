#include "Network/NetworkService.h"

#include "Network/DeveloperAlert.h"
#include "Network/Http/HttpSession.h"

namespace ql::NetworkService {

namespace {

constexpr int maxRunning = 3;

} // namespace

HttpSession &sharedEphemeralSession()
{
    // However many requests a hanging server holds up, none keeps the user beyond its time-out.
    static auto *const session = new HttpSession(maxRunning, HttpSession::Waiting::CountsAsSilence);
    return *session;
}

void cancelAllTasks()
{
    sharedEphemeralSession().cancelAll();
}

void sendRequestWithEntityCompletionBlcok(const NetworkEntity &entity,
                                          Completion<QByteArray> completion)
{
    HttpRequest request = HttpRequest::fromEntity(entity);
    if (entity.timeout.count() > 0)
        request.timeout = entity.timeout;

    HttpSession &session = sharedEphemeralSession();
    session.send(std::move(request), &session,
                 [completion = std::move(completion)](const HttpAnswer &answer) {
                     if (answer.error)
                         alertDeveloper(answer.error.description());
                     if (completion)
                         completion(answer.error, answer.body);
                 });
}

} // namespace ql::NetworkService
