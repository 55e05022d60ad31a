#include "platform/desktop/desktop_social.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "foundation/util/guid.h"
#include "platform/desktop/record_file.h"
#include "platform/desktop/sheet.h"

namespace Kelvo::Platform {

namespace {

constexpr char Session[] = "social_session";
constexpr std::chrono::days TokenLife{60};

}  // namespace

Task<> DesktopSocial::Initialize() {
  co_await NextFrame();
  _isInitialized = true;
}

std::optional<AccessToken> DesktopSocial::CurrentToken() const {
  const Json session = LoadState(*this, Session, Json::object());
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
  if (const auto former = CurrentToken()) {
    permissions.insert(permissions.end(), former->permissions.begin(), former->permissions.end());
  }
  IssueToken(choice == "LogInAsAlex" ? "Alex" : "Sam", permissions);
  co_return SocialResult();
}

Task<SocialResult> DesktopSocial::RefreshToken() {
  co_await NextFrame();
  const auto token = CurrentToken();
  if (!token) co_return SocialResult{.error = "There is no session"};
  IssueToken(token->userId, token->permissions);
  co_return SocialResult();
}

void DesktopSocial::LogOut() { SaveState(*this, Session, Json::object()); }

void DesktopSocial::IssueToken(const std::string& userId, const std::vector<std::string>& permissions) {
  const int64_t expiry = ToTicks(GetRuntime().GetWallClock().LocalNow() + TokenLife);
  SaveState(*this, Session,
            {{"token", userId + ":" + NewGuid()}, {"expiry", expiry}, {"permissions", permissions}, {"user", userId}});
}

}  // namespace Kelvo::Platform
