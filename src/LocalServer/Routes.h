#pragma once

#include "LocalServer/Router.h"

namespace ql::server {

/// Everything that the server answers. docs/PROTOCOL.md describes it.
const Router &routes();

// Each topic lists its routes at the end of the source file of the same name.
void addSignInRoutes(Router &router);
void addSocialRoutes(Router &router);
void addProfileRoutes(Router &router);
void addShelfRoutes(Router &router);
void addBookRoutes(Router &router);
void addChapterRoutes(Router &router);
void addTopUpRoutes(Router &router);
void addRewardRoutes(Router &router);
void addAdRoutes(Router &router);
void addPictureRoutes(Router &router);
void addFontRoutes(Router &router);
void addStorePageRoutes(Router &router);
void addNetSourceRoutes(Router &router);
void addAudioRoutes(Router &router);
void addConfigRoutes(Router &router);
void addAppStoreRoutes(Router &router);
void addWoReadRoutes(Router &router);
void addHeReadRoutes(Router &router);
/// The two operators' reading services.
void addPartnerRoutes(Router &router);

} // namespace ql::server
