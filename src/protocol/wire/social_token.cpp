/*
 * Keeps one random key per folder and derives two things from it through Signature, an HMAC-SHA256
 * in hex: the tail of a member's id and the signature that closes a token. The key is used as its
 * hex text and is never turned back into bytes. ReadSocialToken undoes SignSocialToken and parses
 * only what has passed the signature check; the token's age is left to the caller.
 */
#include "protocol/wire/social_token.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <fstream>

namespace Kelvo::Lumora::Wire {
namespace {

constexpr std::size_t KeyBytes = 32;
// Enough of a member's digest to tell the members of all the world's folders apart.
constexpr std::size_t MemberIdDigits = 16;

std::string Hex(std::span<const unsigned char> bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string Signature(const SocialKey& key, std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), digest.data(), &size)) {
    throw std::runtime_error("The token cannot be signed");
  }
  return Hex({digest.data(), size});
}

std::optional<SocialKey> ReadKey(const std::filesystem::path& file) {
  std::ifstream stream(file);
  SocialKey key;
  // The 32 bytes make 64 hex digits, and getline drops the newline after them. A missing, empty or
  // cut-off file counts as no key.
  if (!std::getline(stream, key) || key.size() != KeyBytes * 2) return std::nullopt;
  return key;
}

}  // namespace

SocialKey LoadOrMakeSocialKey(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / SocialKeyFile;
  if (std::optional<SocialKey> key = ReadKey(file)) return *key;
  // A failure here is not lost: open then fails too and throws.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::array<unsigned char, KeyBytes> bits{};
  if (RAND_bytes(bits.data(), bits.size()) != 1) throw std::runtime_error("The system has no random bytes");
  const std::string key = Hex(bits) + "\n";
  // Written under another name and linked into place, so that whoever comes second reads the first one's key whole.
  const std::filesystem::path made = folder / fmt::format("{}.{}", SocialKeyFile, getpid());
  // The process id in the name keeps two makers apart, and O_TRUNC clears what an earlier process
  // with the same id may have left.
  const int descriptor = open(made.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) throw std::runtime_error(fmt::format("{} cannot be made", file.string()));
  const bool written = write(descriptor, key.data(), key.size()) == std::ssize(key) && fsync(descriptor) == 0;
  close(descriptor);
  // link fails when the name exists, where a rename would replace a key already in use. The fsync
  // comes before it, so only a fully written key gets the name.
  const bool linked = written && link(made.c_str(), file.c_str()) == 0;
  std::filesystem::remove(made, ignored);
  // Read back even when the link failed, so that the loser of a race returns the winner's key.
  if (std::optional<SocialKey> stored = ReadKey(file)) return *stored;
  throw std::runtime_error(fmt::format("{} cannot be {}", file.string(), linked ? "read" : "made"));
}

std::string SocialMemberId(const SocialKey& key, std::string_view member) {
  // Member 42 becomes "42-" and the first 16 hex digits of the signature of "member 42".
  return fmt::format("{}-{}", member, Signature(key, fmt::format("member {}", member)).substr(0, MemberIdDigits));
}

std::string SignSocialToken(const SocialKey& key, std::string_view userId, std::chrono::seconds issued) {
  const std::string signedPart = fmt::format("{}.{}", userId, issued.count());
  return fmt::format("{}.{}", signedPart, Signature(key, signedPart));
}

std::optional<SocialClaim> ReadSocialToken(const SocialKey& key, std::string_view token) {
  const std::size_t last = token.rfind('.');
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const std::string_view signedPart = token.substr(0, last);
  const std::string expected = Signature(key, signedPart);
  const std::string_view signature = token.substr(last + 1);
  // The lengths are compared first because CRYPTO_memcmp reads the same count from both sides. Its
  // time does not depend on where the bytes differ.
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  // The last dot again, so a user id may hold dots itself: "a.b.1700" gives "a.b" and 1700.
  const std::size_t dot = signedPart.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view issuedText = signedPart.substr(dot + 1);
  std::int64_t issued = 0;
  const auto [end, error] = std::from_chars(issuedText.data(), issuedText.data() + issuedText.size(), issued);
  // from_chars stops at the first character that is no digit, so "17x" is caught by the check on
  // end; a number beyond 64 bits sets error.
  if (error != std::errc() || end != issuedText.data() + issuedText.size()) return std::nullopt;
  return SocialClaim{.userId = std::string(signedPart.substr(0, dot)), .issued = std::chrono::seconds(issued)};
}

}  // namespace Kelvo::Lumora::Wire
