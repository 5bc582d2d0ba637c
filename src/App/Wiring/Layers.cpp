/*
 * Runs the registration of each feature layer once, then hands lower layers the functions through
 * which they call higher ones.
 */
#include "App/Wiring/Layers.h"

#include "Audio/Registration.h"
#include "Bookshelf/Model/OnlineShelf.h"
#include "Foundation/Config/Config.h"
#include "LocalBooks/Registration.h"
#include "OnlineBooks/Downloads/FileDownloadManager.h"
#include "OnlineBooks/Registration.h"
#include "Partners/Registration.h"
#include "Platform/Services/TextMessages.h"

#include <utility>

namespace ql::Wiring {

namespace {

void connectShelfToOnlineBooks()
{
    OnlineShelf &shelf = OnlineShelf::shared();
    // The manager is fetched inside the function, so connecting the shelf does not create it.
    shelf.downloadInfoWithId = [](const QString &id) {
        return FileDownloadManager::instance().downloadInfoWithId(id);
    };
}

} // namespace

void registerLayers()
{
    static bool isRegistered = false;
    // The flag is set before the work starts, so a nested call returns too.
    if (std::exchange(isRegistered, true))
        return;

    registerAudio();
    registerLocalBooks();
    registerOnlineBooks();
    registerPartners();
    connectShelfToOnlineBooks();
    // The host is looked up when this function is called, not at registration.
    TextMessages::setCarrierAddress([] {
        return Config::serviceHost("textMessageCarrier", Config::LocalService::TextMessageCarrier);
    });
}

} // namespace ql::Wiring
