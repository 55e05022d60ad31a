#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Platform {

struct AccessToken {
  std::string text;
  DateTime expiry;
  std::vector<std::string> permissions;
  std::string userId;
};

struct SocialResult {
  std::string error = {};
  std::string rawResult = {};
  bool cancelled = false;
};

// The social network. Its session outlasts the run.
class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;

  virtual Task<> Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Nothing without a session.
  virtual std::optional<AccessToken> CurrentToken() const = 0;
  virtual Task<SocialResult> LogIn(std::vector<std::string> permissions) = 0;
  virtual Task<SocialResult> RefreshToken() = 0;
  virtual void LogOut() = 0;

  // False while screens of the network's own hide the game, and true again afterwards.
  Event<bool> GameShownChanged;
};

}  // namespace Kelvo::Platform
