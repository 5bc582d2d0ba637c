#pragma once

#include "Foundation/Account/User.h"

/// Keeps a user's password and tokens in the keychain, under the account key, so that the database
/// never holds them and a record can only ever meet its own.
namespace ql::UserSecrets {

/// Stores the secrets and gives the record without them. A secret that the record lacks keeps its
/// item, since it may only have been unreadable when the record was loaded.
User putAway(User user);

/// Fills in the secrets that the keychain gives.
void restore(User &user);

void forget(User user);

} // namespace ql::UserSecrets
