#pragma once

#include "Foundation/Error.h"
#include "Network/NetworkEntity.h"

#include <QJsonObject>

#include <functional>
#include <optional>

/// GETs of the social platforms' web interfaces, whose answers are JSON objects.
namespace ql::NetworkHelper {

/// Null object and error when the server answered something other than an object; an error and
/// no object when no answer came.
using Completion = std::function<void(const std::optional<QJsonObject> &answer,
                                      const std::optional<Error> &error)>;

/// The parameters are plain text and escaped once here.
void requestWithUrlCompleteBlock(const QString &address,
                                 const NetworkEntity::Parameters &parameters,
                                 Completion completion);

} // namespace ql::NetworkHelper
