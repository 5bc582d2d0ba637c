#pragma once

#include "Platform/Core/Result.h"

#include <QString>

/// Secrets, each found by an account and a service. They are kept by the desktop's Secret Service
/// if one answered when this home first needed it, else in a file that only the owner can read.
/// Safe on any thread. A locked or hanging service makes a call fail; it never blocks for long.
namespace ql::KeychainStore {

enum class ExistingItem { Update, Keep };

/// A null text when there is no such item.
Result<QString> passwordForAccountService(const QString &account, const QString &service);

/// Writes nothing while the item cannot be read.
Status storePasswordForAccountService(const QString &account, const QString &password,
                                      const QString &service,
                                      ExistingItem existing = ExistingItem::Update);

/// Deleting an item that does not exist succeeds.
Status deleteItemForAccountService(const QString &account, const QString &service);

} // namespace ql::KeychainStore
