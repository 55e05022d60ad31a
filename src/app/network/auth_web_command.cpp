/*
 * Runs one login attempt from request to installed session. The attempt marks the state as in
 * progress, posts the request, and then passes its reply through a series of checks: newest, in
 * time, complete. Only a reply that passes them all reaches the credentials, the player and the
 * signal. AuthModel is shared by overlapping attempts, so a superseded one must leave it alone.
 */
#include "app/network/auth_web_command.h"

#include "app/network/sync_web_command.h"
#include "app/player/auth_model.h"
#include "app/player/player_model.h"
#include "app/player/web_auth_player_model.h"
#include "app/startup/build_info.h"
#include "engine/runtime/runtime.h"
#include "foundation/util/time_utils.h"
#include "kit/ads/ad_mon_model.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<std::optional<WebResult>> AuthWebCommand::Send(AuthWebCommandData data) {
  KelvoLogger::Info("[AuthWebCommand] start");
  Wire::AuthRequestT request = CreateRequest();
  KelvoLogger::Info("[AuthWebCommand] sending with");
  // From here on the newest attempt has to end in SignOut or OnAuthSuccess, or the state would
  // stay at InProgress.
  _auth->SetState(Player::AuthState::InProgress);
  const auto reply = co_await Post<Wire::AuthResponseT>("/auth", std::move(request));

  // Whatever became of a superseded attempt, the session is the newer one's business.
  const bool isNewest = _auth->IsRequestStillValid(data.requestId);
  if (!reply) {
    const FlatWebFailure& failure = reply.Failure();
    KelvoLogger::Error(
        "[AuthWebCommand] Auth web command failed id: {0} \n reason: {1} \n ResultString: {2} \n StatusCode: {3} \n "
        "ErrorType: {4}",
        data.requestId, failure.reason, failure.resultString, failure.statusCode, failure.ErrorName());
    // Suppose attempt 4 fails after attempt 5 was registered: its caller still gets the failure,
    // but signing out would wreck the login that 5 is running or has finished.
    if (isNewest) SignOut();
    co_return failure;
  }
  if (!isNewest) co_return std::nullopt;

  // A late reply is refused even though the server accepted it, and the caller sees an ordinary
  // failure with the reason "Timeout". The test comes before anything of the reply is stored.
  if (_auth->IsTimeoutPassed(data.requestId, data.timeout)) {
    KelvoLogger::Error("[AuthWebCommand] RequestId: {0} is timeout passed. Ignoring response.", data.requestId);
    SignOut();
    co_return FlatWebFailure("Timeout");
  }
  // Both are optional parts of the message. OnAuthSuccess dereferences them without asking, so
  // this test must stay ahead of it.
  if (!reply->player || !reply->player->user) {
    SignOut();
    co_return Incomplete("player");
  }
  KelvoLogger::Info("[AuthWebCommand] Auth web command success [RequestId: {0}]", data.requestId);
  OnAuthSuccess(*reply, data.enableSignalFire);
  co_return WebResult();
}

Wire::AuthRequestT AuthWebCommand::CreateRequest() const {
  Wire::AuthRequestT request;
  request.device = _credentials->DeviceIdAsBytes();
  request.id_token = _credentials->IdToken();
  request.platform = Wire::Platform::GOOGLE;
  request.version = _buildInfo->versionCode;
  request.accept_legal = true;
  request.time_zone = TimeUtils::GetTimeZoneTag(GetRuntime().GetWallClock());
  return request;
}

// The order matters at the end: credentials and player data are in place before the state turns to
// Authenticated, and the signal comes last, so its listeners meet a complete session.
void AuthWebCommand::OnAuthSuccess(const Wire::AuthResponseT& response, bool enableSignalFire) {
  const Wire::UserInfoT& user = *response.player->user;
  _syncCommand->ResetCounter();
  _credentials->SetToken(response.token);
  _credentials->SetIdToken(response.id_token);
  // A copy of its own, since the response belongs to the coroutine and ends with it.
  _webAuthPlayer->playerData = std::make_shared<Wire::PlayerT>(*response.player);
  _player->UpdatePlayerInfoWithServer(user);
  _player->UpdateCountry(user.country.get());
  _player->PlayerCard().EnableSync();
  if (_player->CanCountryTestDiceAb()) _persistence->SetInt("DiceABMark", 1, /*addToDeletionList=*/true);
  if (user.is_fresh_user) _player->Update({.userId = user.user_id});
  _auth->SetState(Player::AuthState::Authenticated);
  if (enableSignalFire) _signals->Fire(AuthCommandResponseSignal{user.user_id});
}

// Resets the ad model along with the state, so that what the server allowed in the last session
// does not carry over.
void AuthWebCommand::SignOut() {
  _auth->SetState(Player::AuthState::NotAuthenticated);
  _adMon->Reset();
}

}  // namespace Kelvo::Lumora::Network
