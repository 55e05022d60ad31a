/*
 * Makes random tokens and SHA-256 digests, both as 64 hexadecimal digits.
 */
#include "server/core/tokens.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace Kelvo::Server {

std::string NewToken() {
  std::array<unsigned char, 32> bits;
  // The array starts uninitialised, so a failed fill must not become a token.
  if (RAND_bytes(bits.data(), bits.size()) != 1) throw std::runtime_error("The system has no random bytes");
  return fmt::format("{:02x}", fmt::join(bits, ""));
}

std::string DigestOf(std::string_view secret) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
  SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
  // Two digits a byte keep leading zeros: 10 becomes "0a".
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace Kelvo::Server
