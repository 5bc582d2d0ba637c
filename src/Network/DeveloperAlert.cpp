#include "Network/DeveloperAlert.h"

#include "Foundation/Config/UserConfig.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/SecretMasking.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

void alertDeveloper(const QString &text)
{
    postToMainThread([text] {
        if (UserConfig::sharedInstance().isAlertNetworkError())
            ViewUtils::showAlertWithMessage(localized(maskSecrets(text)));
    });
}

} // namespace ql
