#pragma once

#include "Foundation/Account/User.h"

namespace ql::test {

/// Makes a new user with that account key the current one, without asking any server.
UserPtr signIn(const QString &accountKey = "reader");

} // namespace ql::test
