#include "LocalServer/Routes.h"

#include "LocalServer/Site.h"

#include <QFile>
#include <QJsonDocument>

namespace ql::server {

namespace {

Response onlineParameters(const Call &call)
{
    // A client that is told of no version under review takes its own to be, and hides features.
    // The store's partner books can be read: the local server plays both operators.
    QJsonObject parameters{{"reviewingShortVersion", "0.0.0"}, {"thirdReadOnOff", "1"}};

    QFile file(call.site.options().dataFolder + "/online-parameters.json");
    if (file.open(QFile::ReadOnly)) {
        const QJsonObject overrides = QJsonDocument::fromJson(file.readAll()).object();
        for (auto entry = overrides.begin(); entry != overrides.end(); ++entry)
            parameters[entry.key()] = entry.value().toVariant().toString();
    }
    return Response::json(parameters);
}

Router makeRouter()
{
    Router router;
    addSignInRoutes(router);
    addSocialRoutes(router);
    addProfileRoutes(router);
    addShelfRoutes(router);
    addBookRoutes(router);
    addChapterRoutes(router);
    addTopUpRoutes(router);
    addRewardRoutes(router);
    addAdRoutes(router);
    addPictureRoutes(router);
    addFontRoutes(router);
    addStorePageRoutes(router);
    addNetSourceRoutes(router);
    addAudioRoutes(router);
    addConfigRoutes(router);
    addAppStoreRoutes(router);
    addPartnerRoutes(router);
    router.addPath("/online-parameters", onlineParameters);
    return router;
}

} // namespace

const Router &routes()
{
    static const Router router = makeRouter();
    return router;
}

} // namespace ql::server
