#include "Network/NonQLNetworkService.h"

#include "Network/DeveloperAlert.h"
#include "Network/Http/HttpSession.h"

namespace ql::NonQLNetworkService {

namespace {

constexpr int maxRunning = 2;

HttpSession &session()
{
    static auto *const session = new HttpSession(maxRunning);
    return *session;
}

} // namespace

void sendRequestWithEntityCompletionBlcok(const NetworkEntity &entity, Completion completion)
{
    session().send(HttpRequest::fromEntity(entity), &session(),
                   [completion = std::move(completion)](const HttpAnswer &answer) {
                       if (answer.error)
                           alertDeveloper(answer.error.description());
                       if (completion)
                           completion(answer.error, answer.body);
                   });
}

void clearCookies()
{
    session().clearCookies();
}

} // namespace ql::NonQLNetworkService
