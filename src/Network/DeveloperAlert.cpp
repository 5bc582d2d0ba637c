#include "Network/DeveloperAlert.h"

#include "Foundation/Config/UserConfig.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/SecretMasking.h"
#include "Platform/Core/Queues.h"

#include <QDebug>

namespace ql {

void alertDeveloper(const QString &text)
{
    postToMainThread([text] {
        if (UserConfig::sharedInstance().isAlertNetworkError())
            qWarning().noquote() << localized(maskSecrets(text));
    });
}

} // namespace ql
