#pragma once

#include "Platform/Core/Result.h"

#include <QString>

namespace ql {

/// A place where the keychain keeps its secrets. One thread uses it at a time.
class Vault
{
public:
    virtual ~Vault() = default;

    /// A null text when there is no such item.
    virtual Result<QString> read(const QString &key) = 0;
    virtual Status write(const QString &key, const QString &secret) = 0;
    virtual Status remove(const QString &key) = 0;
};

} // namespace ql
