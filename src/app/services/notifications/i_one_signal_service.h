#pragma once

#include <string>

#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Services {

// The game's side of the push service.
class IOneSignalService {
 public:
  static constexpr char PushUserIdKey[] = "PushUserId";
  static constexpr char PushTokenKey[] = "PushToken";

  virtual ~IOneSignalService() = default;

  // These label the player for campaigns.
  virtual void UpdateUserRelatedData(const std::string& userId) = 0;
  virtual void UpdatePlayerLevelData(int levelId) = 0;

  // Whether the permission was granted.
  Event<bool> PushNotificationPermissionResponse;
  // The push user id and the push token.
  Event<std::string, std::string> UpdatedUserPushInfo;
};

}  // namespace Kelvo::Lumora::Services
