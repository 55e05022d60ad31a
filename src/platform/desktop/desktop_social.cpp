/*
 * Keeps the session as one saved JSON object, so that it outlasts the run. LogIn and RefreshToken
 * both end in IssueToken, which signs a token and writes the object, while CurrentToken reads it
 * from the file again at each call. Failures come back as the error text of a SocialResult.
 */
#include "platform/desktop/desktop_social.h"

#include <nlohmann/json.hpp>

#include "engine/host/engine_installer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "platform/desktop/record_file.h"
#include "platform/desktop/sheet.h"
#include "protocol/wire/social_token.h"

namespace Kelvo::Platform {

namespace {

namespace Wire = Lumora::Wire;

constexpr char Session[] = "social_session";

}  // namespace

Task<> DesktopSocial::Initialize() {
  co_await NextFrame();
  _isInitialized = true;
}

std::optional<AccessToken> DesktopSocial::CurrentToken() const {
  const Json session = LoadState(*this, Session, Json::object());
  // LogOut saves an empty object, so a missing "token" means no session. A missing or damaged file
  // ends here too, by way of the fallback.
  if (!session.contains("token")) return std::nullopt;
  return AccessToken{session.at("token"), FromTicks(session.at("expiry")), session.at("permissions"),
                     session.at("user")};
}

Task<SocialResult> DesktopSocial::LogIn(std::vector<std::string> permissions) {
  const Sheet sheet{
      "Platform/login_heading", "Platform/login_message", {"LogInAsAlex", "LogInAsSam", "FailToLogIn", "Cancel"}};
  const std::string choice = co_await Ask(*this, sheet);
  if (choice == "Cancel") co_return SocialResult{.cancelled = true};
  if (choice == "FailToLogIn") co_return SocialResult{.error = "The test login was told to fail"};
  // Permissions add up over logins: if the saved session has "email" and this login asks for
  // "friends", the new one holds both.
  if (const auto former = CurrentToken()) {
    permissions.insert(permissions.end(), former->permissions.begin(), former->permissions.end());
  }
  // Key throws before IssueToken reaches SaveState, so a failure over the key leaves the former
  // session as it was.
  try {
    IssueToken(Wire::SocialMemberId(Key(), choice == "LogInAsAlex" ? "alex" : "sam"), permissions);
  } catch (const std::runtime_error& error) {
    co_return SocialResult{.error = error.what()};
  }
  co_return SocialResult();
}

Task<SocialResult> DesktopSocial::RefreshToken() {
  co_await NextFrame();
  const auto token = CurrentToken();
  if (!token) co_return SocialResult{.error = "There is no session"};
  try {
    IssueToken(token->userId, token->permissions);
  } catch (const std::runtime_error& error) {
    co_return SocialResult{.error = error.what()};
  }
  co_return SocialResult();
}

void DesktopSocial::LogOut() { SaveState(*this, Session, Json::object()); }

Lumora::Wire::SocialKey DesktopSocial::Key() const {
  return Wire::LoadOrMakeSocialKey(GetScope().Resolve<AppFolders>().Data() / Wire::GameServerFolder);
}

void DesktopSocial::IssueToken(const std::string& userId, const std::vector<std::string>& permissions) {
  // The token is signed over whole seconds of UTC, whereas the saved expiry is local time in
  // ticks, which CurrentToken turns back with FromTicks.
  const auto now = std::chrono::floor<std::chrono::seconds>(GetRuntime().GetWallClock().UtcNow().time_since_epoch());
  const std::string token = Wire::SignSocialToken(Key(), userId, now);
  const int64_t expiry = ToTicks(GetRuntime().GetWallClock().LocalNow() + Wire::SocialTokenLife);
  SaveState(*this, Session, {{"token", token}, {"expiry", expiry}, {"permissions", permissions}, {"user", userId}});
}

}  // namespace Kelvo::Platform
