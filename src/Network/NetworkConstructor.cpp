/*
 * Fills an entity's parameter map and writes it, escaped, into the address. fillBaseParams() has
 * to come before encodeAndfillBody(), as later changes to the map do not reach the address.
 */
#include "Network/NetworkConstructor.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/Strings.h"

#include <QStringList>

namespace ql::NetworkConstructor {

using Parameters = NetworkEntity::Parameters;

void fillBaseParams(NetworkEntity &entity)
{
    // Read at the first call and kept for the life of the process, while "isft" is asked for each
    // time.
    static const Parameters common{{"cid", QString::number(ConfigDefine::channelID())},
                                   {"vsn", ConfigDefine::appVersionCode()},
                                   {"ak", Config::clientKey()},
                                   {"apptype", ConfigDefine::appType()}};
    // Replaces entries that the caller set under the same keys.
    entity.parameters.insert(common);
    entity.parameters["isft"] = ConfigDefine::isOverSeaVersion() ? "1" : "0";
}

void encodeAndfillBody(NetworkEntity &entity)
{
    // The address needs a "?" already, since only "&" is added. A second call would append
    // everything again.
    if (const QString query = getParamsStrByDict(entity.parameters); !query.isEmpty())
        entity.url += '&' + query;
}

QString getParamsStrByDict(const Parameters &parameters)
{
    QStringList items;
    for (const auto &[key, value] : parameters.asKeyValueRange()) {
        // With a = "1", b null and c empty, the result is "a=1&c=".
        if (!value.isNull())
            items.append(encodedURLParameterString(key) + '=' + encodedURLParameterString(value));
    }
    return items.join('&');
}

} // namespace ql::NetworkConstructor
