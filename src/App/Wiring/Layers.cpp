#include "App/Wiring/Layers.h"

#include "LocalBooks/Registration.h"
#include "OnlineBooks/Registration.h"

#include <utility>

namespace ql::Wiring {

void registerLayers()
{
    static bool isRegistered = false;
    if (std::exchange(isRegistered, true))
        return;

    registerLocalBooks();
    registerOnlineBooks();
}

} // namespace ql::Wiring
