#pragma once

#include <QString>

/// The device identifier, which is also a guest's identity. Safe on any thread.
namespace ql::UUIDHandler {

/// Made once and kept in the keychain, or in the home folder while the keychain is unusable.
QString uniqueIdfa();

/// Forgets it, so that the next one asked for is new.
void clearKeyChain();

/// A new identifier that is stored nowhere: "zv", 20 random letters and the seconds since 1970.
QString idfa();

inline QString uuid()
{
    return idfa();
}

/// A UUID that stays the same for this machine, and tells nothing about it to other vendors.
QString idfv();

/// Twelve upper-case hexadecimal digits; null without a network interface.
QString macaddress();

} // namespace ql::UUIDHandler
