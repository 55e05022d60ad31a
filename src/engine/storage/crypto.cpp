/*
 * Hashes, encodes and encrypts byte buffers with OpenSSL's EVP functions. Encrypt and Decrypt
 * share Transform, which runs the cipher over the body and returns the open context; each then
 * deals with the tag around Finish in the order its direction needs. Library failures throw
 * through Check, while malformed Base64 and sealed data that fails authentication come back as an
 * empty optional.
 */
#include "engine/storage/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace Kelvo::Engine {
namespace {

constexpr std::size_t NonceSize = 12;
constexpr std::size_t TagSize = 16;
// Base64 turns each group of three bytes into four characters.
constexpr std::size_t GroupBytes = 3;
constexpr std::size_t GroupCharacters = 4;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
enum class Direction { Decrypt = 0, Encrypt = 1 };

// OpenSSL reports failure as zero or as a negative number, so only 1 passes. A pointer test also
// fits, since true converts to 1.
void Check(int result) {
  if (result != 1) throw std::runtime_error("The cryptography library reported a failure");
}

Bytes Digest(const EVP_MD* algorithm, ByteSpan data) {
  Bytes digest(EVP_MD_get_size(algorithm));
  Check(EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr));
  return digest;
}

// Runs the cipher over `input`; the caller deals with the tag and finishes.
Cipher Transform(Direction direction, ByteSpan key, ByteSpan nonce, ByteSpan input, std::uint8_t* output) {
  // The library gets only a pointer and reads 32 bytes from it, so a shorter key would be read
  // past its end.
  if (key.size() != EncryptionKeySize) throw std::invalid_argument("An encryption key has 32 bytes");
  Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  Check(cipher != nullptr);
  // Only the first 12 bytes of `nonce` are read, GCM's default length, so callers can pass the
  // whole sealed buffer.
  Check(EVP_CipherInit(cipher.get(), EVP_aes_256_gcm(), key.data(), nonce.data(), static_cast<int>(direction)));
  int written = 0;
  if (!input.empty()) {
    Check(EVP_CipherUpdate(cipher.get(), output, &written, input.data(), static_cast<int>(input.size())));
  }
  return cipher;
}

// Returns the raw result because its meaning depends on the direction: when decrypting, a failure
// means that the tag does not match. GCM holds back no partial block, so nothing lands in
// `unused`.
int Finish(const Cipher& cipher) {
  std::uint8_t unused[EVP_MAX_BLOCK_LENGTH];
  int written = 0;
  return EVP_CipherFinal_ex(cipher.get(), unused, &written);
}

}  // namespace

Bytes Md5(ByteSpan data) { return Digest(EVP_md5(), data); }

Bytes Sha256(ByteSpan data) { return Digest(EVP_sha256(), data); }

std::string ToHex(ByteSpan data) { return fmt::format("{:02x}", fmt::join(data, "")); }

std::string ToBase64(ByteSpan data) {
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The encoder also
  // writes a closing zero, which falls on the string's own terminator.
  std::string text((data.size() + GroupBytes - 1) / GroupBytes * GroupCharacters, '\0');
  EVP_EncodeBlock(reinterpret_cast<std::uint8_t*>(text.data()), data.data(), static_cast<int>(data.size()));
  return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
  if (text.empty()) return Bytes{};
  // The library decodes padding as zero bytes, wherever it stands.
  const std::string_view padding = text.substr(std::min(text.find('='), text.size()));
  // "QQ==" passes and loses two of its three decoded bytes below, leaving one. "A=B=" is refused,
  // because everything from the first "=" on counts as padding.
  if (text.size() % GroupCharacters != 0 || (!padding.empty() && padding != "=" && padding != "==")) {
    return std::nullopt;
  }
  Bytes data(text.size() / GroupCharacters * GroupBytes);
  const int size = EVP_DecodeBlock(data.data(), AsBytes(text).data(), static_cast<int>(text.size()));
  // The decoder returns -1 for foreign characters and skips white space at the start, so both show
  // up as a size other than the expected one.
  if (size != std::ssize(data)) return std::nullopt;
  data.resize(data.size() - padding.size());
  return data;
}

Bytes SecureRandomBytes(std::size_t count) {
  Bytes bytes(count);
  Check(RAND_bytes(bytes.data(), static_cast<int>(count)));
  return bytes;
}

Bytes Encrypt(ByteSpan key, ByteSpan plain) {
  Bytes sealed = SecureRandomBytes(NonceSize);
  sealed.resize(NonceSize + plain.size() + TagSize);
  // Five plain bytes make 33 sealed ones: the nonce at 0 to 11, the cipher text at 12 to 16 and
  // the tag at 17 to 32.
  const Cipher cipher = Transform(Direction::Encrypt, key, sealed, plain, sealed.data() + NonceSize);
  Check(Finish(cipher));
  // The tag exists only once Finish has run.
  Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, TagSize, std::span(sealed).last(TagSize).data()));
  return sealed;
}

std::optional<Bytes> Decrypt(ByteSpan key, ByteSpan sealed) {
  if (sealed.size() < NonceSize + TagSize) return std::nullopt;
  Bytes plain(sealed.size() - NonceSize - TagSize);
  Bytes tag(sealed.end() - TagSize, sealed.end());
  const Cipher cipher =
      Transform(Direction::Decrypt, key, sealed, sealed.subspan(NonceSize, plain.size()), plain.data());
  // The expected tag must be set before Finish, which compares it with the computed one. Until
  // then `plain` holds unverified bytes, and on a mismatch they are dropped.
  Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()));
  if (Finish(cipher) != 1) return std::nullopt;
  return plain;
}

}  // namespace Kelvo::Engine
