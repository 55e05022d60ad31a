#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Player {

// What identifies this install and its account to the server. Each of the three is a secret that logs in: none may be
// logged, or given to anybody else.
class UserCredentialsModel final : public Object {
 public:
  static constexpr const char* IdTokenCacheKey = "JAKFm1xydaMcB1khB8N2";

  // The file holds the key of the stored id token, and is created when first needed.
  explicit UserCredentialsModel(std::filesystem::path keyFile) : _keyFile(std::move(keyFile)) {}

  // Empty until start-up has set it.
  const std::string& DeviceId() const { return _deviceId; }
  void SetDeviceId(std::string deviceId) { _deviceId = std::move(deviceId); }
  // As the login request carries it.
  std::vector<int8_t> DeviceIdAsBytes() const { return {_deviceId.begin(), _deviceId.end()}; }
  // Names the install to attribution and diagnostics, but cannot log in. Empty while the device id is.
  std::string PublicDeviceId() const { return PublicIdOf(_deviceId); }
  static std::string PublicIdOf(const std::string& deviceId);

  // The bearer of every call. Empty before the first login of this process.
  const std::string& Token() const { return _token; }
  void SetToken(std::string token) { _token = std::move(token); }

  // Stored encrypted. Empty when there is none, or when its key has been lost.
  const std::string& IdToken();
  // An empty token clears it.
  void SetIdToken(std::string idToken);
  bool HasIdToken() { return !IdToken().empty(); }

 private:
  std::string ReadStoredIdToken() const;

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  std::filesystem::path _keyFile;
  std::string _deviceId;
  std::string _token;
  std::optional<std::string> _idToken;
};

}  // namespace Kelvo::Lumora::Player
