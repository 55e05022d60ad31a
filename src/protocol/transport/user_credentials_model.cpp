/*
 * Keeps the id token across runs, encrypted in the persistence store under a key that lies in a
 * file of its own. SetIdToken updates memory and then the store, and IdToken reads the store only
 * while memory holds nothing. Reading needs both halves, so losing either gives an empty token.
 */
#include "protocol/transport/user_credentials_model.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr size_t PublicDeviceIdLength = 32;

std::optional<Bytes> ReadKey(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  Bytes key = ReadFile(file);
  // A key of the wrong length counts as missing, so ReadOrCreateKey replaces it.
  return key.size() == EncryptionKeySize ? std::optional(std::move(key)) : std::nullopt;
}

Bytes ReadOrCreateKey(const std::filesystem::path& file) {
  if (auto key = ReadKey(file)) return *key;
  Bytes key = SecureRandomBytes(EncryptionKeySize);
  WriteFileAtomically(file, key);
  return key;
}

}  // namespace

std::string UserCredentialsModel::PublicIdOf(const std::string& deviceId) {
  return deviceId.empty() ? "" : ToHex(Sha256(AsBytes(deviceId))).substr(0, PublicDeviceIdLength);
}

const std::string& UserCredentialsModel::IdToken() {
  // An empty result is cached too, so the store is read once at most.
  if (!_idToken) _idToken = ReadStoredIdToken();
  return *_idToken;
}

void UserCredentialsModel::SetIdToken(std::string idToken) {
  _idToken = std::move(idToken);
  // Deleted before the risky steps, so that a failed key write cannot leave the previous token for
  // the next run.
  _persistence->Delete(IdTokenCacheKey);
  try {
    if (!_idToken->empty()) {
      _persistence->SetString(IdTokenCacheKey, ToBase64(Encrypt(ReadOrCreateKey(_keyFile), AsBytes(*_idToken))), false);
    }
  } catch (const std::system_error& error) {
    KelvoLogger::Error("[UserCredentialsModel] The id token lasts for this run only: {0}", error.what());
  }
  _persistence->Persist();
}

std::string UserCredentialsModel::ReadStoredIdToken() const {
  const std::string stored = _persistence->GetString(IdTokenCacheKey, "");
  if (stored.empty()) return {};
  const auto sealed = FromBase64(stored);
  const auto key = ReadKey(_keyFile);
  if (const auto token = sealed && key ? Decrypt(*key, *sealed) : std::nullopt) return std::string(AsText(*token));
  KelvoLogger::Warn("[UserCredentialsModel] The stored id token cannot be decrypted");
  return {};
}

}  // namespace Kelvo::Lumora::Player
