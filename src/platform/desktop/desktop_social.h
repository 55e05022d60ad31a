#pragma once

#include "platform/social.h"

namespace Kelvo::Platform {

// A social network with two members. Its tokens read "<user id>:<random>", which the local server understands.
class DesktopSocial final : public Object, public ISocialSdk {
 public:
  Task<> Initialize() override;
  bool IsInitialized() const override { return _isInitialized; }
  std::optional<AccessToken> CurrentToken() const override;
  Task<SocialResult> LogIn(std::vector<std::string> permissions) override;
  Task<SocialResult> RefreshToken() override;
  void LogOut() override;

 private:
  void IssueToken(const std::string& userId, const std::vector<std::string>& permissions);

  bool _isInitialized = false;
};

}  // namespace Kelvo::Platform
