/*
 * Sends the login command and waits a limited time for its outcome, which Send passes back through
 * a completion that both hold. When the server accepts, cards and avatar bundles are taken over
 * from its player record, with a stored flag for each so that this happens once.
 */
#include "app/player/player_auth_task.h"

#include "analytics/session_analytics.h"
#include "app/network/auth_web_command.h"
#include "app/player/auth_model.h"
#include "app/player/i_player_model_saver.h"
#include "app/player/player_model.h"
#include "app/player/web_auth_player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr float Timeout = 5;

PebblemoorErrorType ResolveErrorType(Wire::ErrorType type) {
  // The range test leans on the order of the wire enum and the cast on its numbers, so a value
  // added or moved there can change the result.
  const bool concernsLogin = type >= Wire::ErrorType::INVALID_TOKEN && type <= Wire::ErrorType::RETRY_REQUEST;
  return concernsLogin ? static_cast<PebblemoorErrorType>(type) : PebblemoorErrorType::None;
}

}  // namespace

std::string AuthenticateWebResult::ToString() const {
  return fmt::format("IsSuccess = {0}, ErrorType = {1}", BoolText(isSuccess), EnumName(errorType));
}

Task<AuthenticateWebResult> PlayerAuthTask::ExecuteWebCommand(bool isSignalEnabled) {
  ++_activeAttempts;
  // Lowers the count on every way out, the time-out included.
  const Finally ended([this] { --_activeAttempts; });

  const Completion<AuthenticateWebResult> result;
  // Send runs on its own with a copy of the completion, so the wait below can give up without it.
  Send(isSignalEnabled, result).RunSilent();
  if (!co_await EndsWithin(result.GetTask(), Timeout)) co_return AuthenticateWebResult();
  co_return co_await result;
}

Task<> PlayerAuthTask::Send(bool isSignalEnabled, Completion<AuthenticateWebResult> result) {
  const uint16_t requestId = _requestId++;
  KelvoLogger::Info("[PlayerAuthTask] ExecuteWebCommand, id = {0}]", requestId);
  _auth->RegisterAuthRequest(requestId);
  const std::optional<Network::WebResult> reply =
      co_await _command->Send({.requestId = requestId, .timeout = Timeout, .enableSignalFire = isSignalEnabled});
  // A superseded attempt ends by its time-out.
  if (!reply) co_return;

  if (*reply) {
    // Comes before Resolve, so the caller learns of the success with the cards and bundles already
    // replaced.
    OnAccepted();
    result.Resolve(AuthenticateWebResult{.isSuccess = true});
  } else {
    KelvoLogger::Error("[PlayerAuthTask] Failed Auth Web command now");
    result.Resolve(AuthenticateWebResult{.errorType = ResolveErrorType(reply->Failure().errorType)});
  }
}

void PlayerAuthTask::OnAccepted() {
  KelvoLogger::Info("[PlayerAuthTask] Finished Auth Web command");
  const Wire::PlayerT& record = *_webAuthPlayer->playerData;
  OverrideOnFirstTime("CardCollectionForceNewKey", "OverrideLocalCardsOnFirstTime",
                      [&] { _player->ReplaceCards(record.cards); });
  OverrideOnFirstTime("AvatarBundleForceKey", "OverrideAvatarBundlesOnFirstTime",
                      [&] { _player->UpdateBundlesWithNetwork(record.avatar_bundle_ids); });
  _sessionAnalytics->LogAuthEvent();
}

void PlayerAuthTask::OverrideOnFirstTime(std::string_view key, std::string_view logName,
                                         const std::function<void()>& replace) {
  if (_persistence->GetInt(key) != 0) return;
  KelvoLogger::Info("[PlayerAuthTask] {0}", logName);
  replace();
  _saver->SavePlayerModel();
  // The flag is written after the save, so a run cut off in between replaces the data again
  // instead of skipping it.
  _persistence->SetInt(key, 1, /*addToDeletionList=*/false);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Player
