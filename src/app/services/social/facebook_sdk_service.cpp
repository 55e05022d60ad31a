/*
 * Wraps the social SDK's session: it starts the SDK, then picks the lightest step that yields a
 * usable token. Both public login methods end in StartAuthentication, which starts the SDK if
 * needed, logs in without a token, renews an expired one, or asks for missing permissions. The
 * SDK's current token is the source of truth and is read afresh by each getter; the service itself
 * keeps just the start-up task and a flag for a token gained or renewed.
 */
#include "app/services/social/facebook_sdk_service.h"

#include <algorithm>

#include "app/services/service_settings.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/transport/remote_host.h"

namespace Kelvo::Lumora::Services {

namespace {

using AuthResult = FacebookSDKService::AuthResult;

constexpr char PublicProfilePermission[] = "public_profile";
constexpr char UserFriendsPermission[] = "user_friends";

void Log(std::string_view message) { KelvoLogger::Info("Facebook Service - {}", message); }

bool Grants(const Platform::AccessToken& token, std::string_view permission) {
  return std::ranges::find(token.permissions, permission) != token.permissions.end();
}

}  // namespace

std::string FacebookError::ToString() const {
  return fmt::format("FacebookErrorType: {0}, Error: {1}, Cancelled: {2}, RawResult: {3}", EnumName(type), result.error,
                     BoolText(result.cancelled), result.rawResult);
}

// Subscribes before starting, so that a change of visibility during start-up is handled too. The
// task is kept for AwaitInitialization; before this call that returns a finished task holding
// false.
void FacebookSDKService::Initialize() {
  _sdk->GameShownChanged.Subscribe(this, [this](bool isGameShown) {
    KelvoLogger::Info("Stop time scale for Facebook native UI");
    // A scale of 0 halts scaled game time while the network's own UI covers the game, and 1 lets
    // it run again.
    GetRuntime().SetTimeScale(isGameShown ? 1 : 0);
  });
  _started = Start();
}

Task<AuthResult> FacebookSDKService::Authenticate() {
  Log("Authenticate");
  return StartAuthentication({PublicProfilePermission});
}

Task<AuthResult> FacebookSDKService::AuthenticateWithFriendPermission() {
  Log("AuthenticateWithFriendPermission");
  return StartAuthentication({PublicProfilePermission, UserFriendsPermission});
}

void FacebookSDKService::Logout() {
  KelvoLogger::Info("Facebook logout!");
  _sdk->LogOut();
}

bool FacebookSDKService::HasFriendsPermission() const {
  const auto token = _sdk->CurrentToken();
  return token && Grants(*token, UserFriendsPermission);
}

// Gives nullopt when the SDK holds no token, as FacebookUserId does.
std::optional<std::string> FacebookSDKService::FacebookAccessToken() const {
  const auto token = _sdk->CurrentToken();
  return token ? std::optional(token->text) : std::nullopt;
}

std::optional<std::string> FacebookSDKService::FacebookUserId() const {
  const auto token = _sdk->CurrentToken();
  return token ? std::optional(token->userId) : std::nullopt;
}

// The access token in the query is made of the app id and the client token joined by a bar, not
// the player's own token, so this works without a session. Id 42 at 100 by 100 ends in
// "/42/picture?width=100&height=100&access_token=" and that pair. With no graph address set, the
// game server's "/pictures" takes its place.
std::string FacebookSDKService::GetProfilePictureUrl(std::string_view facebookUserId, int width, int height) const {
  const std::string& graph = _settings->socialGraphAddress;
  return fmt::format("{}/{}/picture?width={}&height={}&access_token={}|{}",
                     graph.empty() ? _gameServer->Url("/pictures") : graph, facebookUserId, width, height,
                     _settings->socialAppId, _settings->socialClientToken);
}

// May run more than once: StartAuthentication calls it again when the SDK is not up yet. The SDK's
// state after the wait decides the answer, not the call's own result.
Task<bool> FacebookSDKService::Start() {
  KelvoLogger::Info("[InitializeFacebookSdkTask] Execute");
  if (!IsSdkInitialized()) co_await _sdk->Initialize();
  KelvoLogger::Info("[InitializeFacebookSdkTask] Facebook SDK initialization : {0}", BoolText(IsSdkInitialized()));
  co_return IsSdkInitialized();
}

Task<AuthResult> FacebookSDKService::StartAuthentication(std::vector<std::string> permissions) {
  if (!IsSdkInitialized()) {
    Log("SDK still not initialized");
    if (!co_await Start())
      co_return FacebookError{FacebookErrorType::SDKInitializationIssue, {.error = "SDK couldn't be start"}};
    Log("continue to auth flow after SDK initialization!");
  }
  Log("StartAuthentication");
  const auto token = _sdk->CurrentToken();
  if (!token) {
    Log("player need to authenticate");
    // Without a session both permissions are requested, whichever public method was called.
    co_return co_await LogIn({PublicProfilePermission, UserFriendsPermission});
  }
  Log("already logged in");
  if (token->expiry < GetRuntime().GetWallClock().LocalNow()) {
    Log("access token is expired");
    co_return co_await RefreshAccessToken();
  }
  // Leaves just what the token lacks. If it grants public_profile and both were wanted, the login
  // asks for user_friends alone; if nothing is left, no login is shown.
  std::erase_if(permissions, [&](const std::string& permission) { return Grants(*token, permission); });
  for (const std::string& missing : permissions) KelvoLogger::Info("missing facebook permission : {}", missing);
  if (!permissions.empty()) co_return co_await LogIn(permissions);
  Log("access token is still ok");
  // The existing token was good enough, so _accessTokenRefreshed keeps its value.
  co_return std::nullopt;
}

// Success depends on whether the SDK holds a token afterwards. The result's fields serve to tell a
// cancelled login from a failed one, and travel on in the error.
Task<AuthResult> FacebookSDKService::LogIn(std::vector<std::string> permissions) {
  const Platform::SocialResult result = co_await _sdk->LogIn(std::move(permissions));
  if (IsAuthenticated()) {
    Log("logged in now");
    _accessTokenRefreshed = true;
    co_return std::nullopt;
  }
  Log(result.cancelled ? "player cancelled!" : "login error : " + result.error);
  co_return FacebookError{result.cancelled ? FacebookErrorType::LoginCancelled : FacebookErrorType::LoginError, result};
}

// Here an empty error text means success, unlike LogIn, which looks for a token: the expired token
// may still be present after a failed renewal.
Task<AuthResult> FacebookSDKService::RefreshAccessToken() {
  Log("RefreshAccessToken");
  const Platform::SocialResult result = co_await _sdk->RefreshToken();
  if (!result.error.empty()) {
    Log("AccessTokenRefresh issue : " + result.error);
    co_return FacebookError{FacebookErrorType::AccessTokenRefreshIssue, result};
  }
  Log("AccessTokenRefreshed");
  _accessTokenRefreshed = true;
  co_return std::nullopt;
}

}  // namespace Kelvo::Lumora::Services
