#pragma once

#include "platform/social.h"
#include "protocol/wire/social_token.h"

namespace Kelvo::Platform {

// A social network with two members, who have ids of their own for each data folder of the game's server. It signs
// their tokens with the key that it shares with that server (protocol/wire/social_token.h).
class DesktopSocial final : public Object, public ISocialSdk {
 public:
  Task<> Initialize() override;
  bool IsInitialized() const override { return _isInitialized; }
  std::optional<AccessToken> CurrentToken() const override;
  Task<SocialResult> LogIn(std::vector<std::string> permissions) override;
  Task<SocialResult> RefreshToken() override;
  void LogOut() override;

 private:
  // Throws std::runtime_error when the key can be neither read nor made.
  Lumora::Wire::SocialKey Key() const;
  void IssueToken(const std::string& userId, const std::vector<std::string>& permissions);

  bool _isInitialized = false;
};

}  // namespace Kelvo::Platform
