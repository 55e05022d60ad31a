#pragma once

#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Services {

// This device's subscription at the push service.
class PushNotificationModel final : public Object {
 public:
  bool IsReadyToUse() const { return !pushUserId.empty() && !pushToken.empty(); }

  std::string pushUserId;
  std::string pushToken;
};

}  // namespace Kelvo::Lumora::Services
