#pragma once

#include "Network/NetworkEntity.h"

/// Writes requests for the content server and the services that speak its way. Values come in as
/// plain text and are escaped here, once, as the address or the body is written. The requests of
/// the content server's own operations are built by their entries in the catalogue.
namespace ql::NetworkConstructor {

/// Adds the parameters that every request carries.
void fillBaseParams(NetworkEntity &entity);

/// Appends the entity's parameters to the query of its address.
void encodeAndfillBody(NetworkEntity &entity);

/// "key=value&key=value", escaped, without the entries whose value is null.
QString getParamsStrByDict(const NetworkEntity::Parameters &parameters);

} // namespace ql::NetworkConstructor
