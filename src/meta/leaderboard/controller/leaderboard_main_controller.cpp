/*
 * Decides when leaderboard requests go out and how long each is awaited. Star changes lead to a
 * sync, connection changes to a sync and a weekly state request, and the scene asks for boards and
 * rewards. Requests share a few fields: the running weekly task, the claiming flag and the
 * completion that marks the first ended fetch.
 */
#include "meta/leaderboard/controller/leaderboard_main_controller.h"

#include "app/player/auth_model.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/leaderboard/network/leaderboard_commands.h"

namespace Kelvo::Lumora::Leaderboard {

void LeaderboardMainController::Initialize() {
  // Stored before subscribing, so an announcement of the same count does not cause a sync.
  _stars = _player->Star();
  _player->OnPlayerStarUpdated.Subscribe(this, &LeaderboardMainController::OnStarsUpdated);
  _network->OnConnectionStatusChanged.Subscribe(this, &LeaderboardMainController::OnConnectionChanged);
  if (_auth->IsAuthenticated()) Sync().RunSilent();
  // Unscaled time keeps a paused or slowed game from stretching the delay.
  After(ConnectivityDelay, [this] { _actsOnConnectivity = true; }, Clock::Unscaled);
}

// The player's model announces its stars with every update, so only a change is sent.
void LeaderboardMainController::OnStarsUpdated(int64_t stars) {
  if (stars == _stars) return;
  _stars = stars;
  Sync().RunSilent();
}

void LeaderboardMainController::OnConnectionChanged(NetworkStatus) {
  if (_actsOnConnectivity) SyncRefreshState().RunSilent();
}

bool LeaderboardMainController::MayCall() const {
  return _network->Status() != NetworkStatus::NotReachable && _auth->IsAuthenticated();
}

Task<> LeaderboardMainController::Sync() {
  if (!CanSyncEvent()) {
    KelvoLogger::Info("[Leaderboard] CanSyncEvent = false");
    co_return;
  }
  if (MayCall()) co_await Network::SucceedsWithin(*this, _sync->Send(), SyncTimeout);
}

Task<> LeaderboardMainController::FetchWeeklyUserState() {
  // A caller that comes while a request is running waits for that one instead of sending a second.
  // A finished task stays stored but doesn't block the next request.
  if (_weeklyRequest && !_weeklyRequest->IsDone()) {
    KelvoLogger::Info("[LeaderboardMainController][FetchWeeklyUserState] there is already active request return");
    co_await *_weeklyRequest;
    co_return;
  }
  if (!MayCall()) co_return;
  _weeklyRequest = RunWeeklyState();
  co_await *_weeklyRequest;
}

Task<> LeaderboardMainController::RunWeeklyState() {
  co_await Network::SucceedsWithin(*this, _weeklyState->Send(), SyncTimeout);
}

Task<> LeaderboardMainController::SyncRefreshState() {
  // Both are called before the first await, and this ends only when both have ended.
  const Task<> sync = Sync();
  const Task<> weekly = FetchWeeklyUserState();
  co_await sync;
  co_await weekly;
}

Task<bool> LeaderboardMainController::FetchLeaderboard(LeaderboardEnums::LeaderboardType type,
                                                       std::function<void()> onStartFetch) {
  // A board already fetched is just made current. The result is then false and `onStartFetch` does
  // not run, so callers must not take false for a failure.
  if (LeaderboardSubModel* board = _leaderboard->BoardOf(type); board && board->isFetched) {
    _leaderboard->ChangeCurrentModel(type);
    KelvoLogger::Info("[Leaderboard] Leaderboard already fetched for {0}", LeaderboardHelpers::NameOf(type));
    co_return false;
  }
  if (onStartFetch) onStartFetch();
  const bool succeeded = co_await Network::SucceedsWithin(*this, _fetch->Send(type), FetchTimeout);
  // Resolved after a failure or a timeout too, so that those waiting for the first fetch are not
  // left hanging.
  _fetchComplete.Resolve();
  co_return succeeded;
}

Task<std::optional<Shop::RewardList>> LeaderboardMainController::ClaimReward() {
  // While this is set, ResendPendingClaim returns at once and can't send the same claim alongside
  // this one.
  _isClaiming = true;
  const Task<Network::WebReply<Shop::RewardList>> claim = _claim->Send();
  const bool answered = co_await EndsWithin(claim, ClaimTimeout);
  _isClaiming = false;
  // The result is read only after an answer in time; a timeout and a failed reply both give
  // nullopt, while a granted but empty list is still a value.
  if (!answered) co_return std::nullopt;
  const Network::WebReply<Shop::RewardList>& reply = claim.Result();
  if (!reply) co_return std::nullopt;
  co_return *reply;
}

Task<> LeaderboardMainController::ResendPendingClaim() {
  if (_isClaiming || !_claim->HasPending() || !MayCall()) co_return;
  _isClaiming = true;
  const Task<Network::WebReply<Shop::RewardList>> claim = _claim->Send();
  const bool answered = co_await EndsWithin(claim, ClaimTimeout);
  _isClaiming = false;
  // With no rewards granted there is nothing new for the header to show.
  if (!answered || !claim.Result() || claim.Result()->empty()) co_return;
  // The week paid in the background; the header shows it.
  _header->UpdateAll();
}

}  // namespace Kelvo::Lumora::Leaderboard
