#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Detached Ed25519 signatures of fix scripts.

namespace ql::ScriptSignature {

/// The key of the setting "hotFixPublicKey", Base64 of 32 bytes; none when it is empty or not a
/// key.
std::optional<QByteArray> configuredPublicKey();

/// A signature file holds the 64 bytes, or their Base64 text.
std::optional<QByteArray> signatureFromFile(const QByteArray &contents);

bool verify(const QByteArray &script, const QByteArray &signature, const QByteArray &publicKey);

} // namespace ql::ScriptSignature
