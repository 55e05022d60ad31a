#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/bytes.h"

namespace Kelvo::Engine {

// For file names and for peers that ask for it; it protects nothing.
Bytes Md5(ByteSpan data);
Bytes Sha256(ByteSpan data);
// Two lower-case digits for each byte.
std::string ToHex(ByteSpan data);

// The standard alphabet, padded, on one line.
std::string ToBase64(ByteSpan data);
std::optional<Bytes> FromBase64(std::string_view text);

// For keys, tokens and identifiers. Gameplay draws from the runtime's seeded source instead.
Bytes SecureRandomBytes(std::size_t count);

inline constexpr std::size_t EncryptionKeySize = 32;

// AES-256-GCM under a fresh nonce; the result is nonce, cipher text and tag. Throws on a key of another size.
Bytes Encrypt(ByteSpan key, ByteSpan plain);
// Nothing when the key is wrong or the data was altered.
std::optional<Bytes> Decrypt(ByteSpan key, ByteSpan sealed);

}  // namespace Kelvo::Engine
