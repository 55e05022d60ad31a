#pragma once

#include "platform/social.h"

namespace Kelvo::Lumora::Network {
class RemoteHost;
}

namespace Kelvo::Lumora::Services {

struct ServiceSettings;

enum class FacebookErrorType { SDKInitializationIssue, LoginCancelled, LoginError, AccessTokenRefreshIssue };

struct FacebookError {
  std::string ToString() const;

  FacebookErrorType type;
  Platform::SocialResult result;
};

// Starts the social network's SDK with the process, and logs the player in and out.
class FacebookSDKService final : public Object, public IInitializable {
 public:
  // Nothing means success.
  using AuthResult = std::optional<FacebookError>;

  void Initialize() override;
  // Whether the SDK could be started.
  Task<bool> AwaitInitialization() const { return _started; }
  bool IsSdkInitialized() const { return _sdk->IsInitialized(); }

  // These show the network's login only if there is no session, or it lacks a permission.
  Task<AuthResult> Authenticate();
  Task<AuthResult> AuthenticateWithFriendPermission();
  void Logout();

  bool IsAuthenticated() const { return _sdk->CurrentToken().has_value(); }
  bool HasFriendsPermission() const;
  std::optional<std::string> FacebookAccessToken() const;
  std::optional<std::string> FacebookUserId() const;
  // Whether the token was obtained or renewed in this run.
  bool AccessTokenRefreshed() const { return _accessTokenRefreshed; }
  // Its query holds the client token.
  std::string GetProfilePictureUrl(std::string_view facebookUserId, int width, int height) const;

 private:
  Task<bool> Start();
  Task<AuthResult> StartAuthentication(std::vector<std::string> permissions);
  Task<AuthResult> LogIn(std::vector<std::string> permissions);
  Task<AuthResult> RefreshAccessToken();

  Inject<Platform::ISocialSdk> _sdk{this};
  Inject<ServiceSettings> _settings{this};
  Inject<Network::RemoteHost> _gameServer{this};
  Task<bool> _started = Completed(false);
  bool _accessTokenRefreshed = false;
};

}  // namespace Kelvo::Lumora::Services
