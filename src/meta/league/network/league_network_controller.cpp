#include "meta/league/network/league_network_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "meta/league/controller/league_analytics.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/league_cache_helper.h"
#include "meta/league/network/league_commands.h"

namespace Kelvo::Lumora::League {

void LeagueNetworkController::OnEventFetched() {
  _listener->LeagueNetworkOnEventUpdateResponse();
  _listener->LeagueNetworkOnRankUpdate();
  ResendPendingClaim().RunSilent();
}

Task<> LeagueNetworkController::ResendPendingClaim() {
  const int64_t pending = _claim->PendingClaim(LeagueType::DefaultLeague);
  // A result still on show is claimed from its popup.
  if (pending == 0 || _isResending || !IsConnectedToServer() ||
      (_league->HasClaimable() && _league->leagueData.leagueId == pending)) {
    co_return;
  }
  _isResending = true;
  co_await Network::SucceedsWithin(*this, _claim->ResendPending(LeagueType::DefaultLeague), Timeout);
  _isResending = false;
}

bool LeagueNetworkController::IsConnectedToServer() const { return _network->IsConnected(); }

Task<bool> LeagueNetworkController::TrySyncData() {
  if (!CanSyncEvent()) co_return false;
  if (!IsConnectedToServer()) {
    KelvoLogger::Warn("[League] [Sync] Skip request... THERE IS NO CONNECTION");
    co_return false;
  }
  if (!_league->IsOutOfSync()) {
    KelvoLogger::Warn("[League] [Sync] Skip request... League is up to date. => {0}", _league->ToString());
    co_return false;
  }
  if (!_league->IsEventActive() || _league->currentScore <= 0) {
    KelvoLogger::Warn("[League] [Sync] Can not sync league state. CurrentScore:{0}, IsEventActive: {1}",
                      _league->currentScore, _league->IsEventActive());
    co_return false;
  }
  KelvoLogger::Info("[League] [Sync] Requesting state sync => {0}", _league->ToString());
  const bool synced = co_await Network::SucceedsWithin(*this, _sync->Send(LeagueType::DefaultLeague), Timeout);
  TrySendJoin(synced);
  co_return synced;
}

void LeagueNetworkController::TrySendJoin(bool synced) {
  if (!synced || _cache->DidSendLeaderBoardJoinEvent()) return;
  _analytics->OnLeagueJoin();
  _cache->MarkLeaderBoardJoinEventSend();
}

Task<bool> LeagueNetworkController::FetchLeaderBoard() {
  if (!IsConnectedToServer()) {
    KelvoLogger::Warn("[League] Skip Fetch leaderboard... THERE IS NO CONNECTION");
    co_return false;
  }
  const bool fetched = co_await Network::SucceedsWithin(*this, _fetch->Send(LeagueType::DefaultLeague), Timeout);
  if (fetched) _listener->LeagueNetworkOnLeaderBoardUpdated();
  co_return fetched;
}

Task<LeagueClaimOutcome> LeagueNetworkController::ClaimAndExitRequest(std::function<void()> onBeforeReset) {
  const Task<Network::WebReply<Shop::RewardList>> claim =
      _claim->Send(LeagueType::DefaultLeague, std::move(onBeforeReset));
  LeagueClaimOutcome outcome{.kind = LeagueClaimOutcome::Kind::TimedOut};
  if (co_await EndsWithin(claim, Timeout)) {
    const Network::WebReply<Shop::RewardList>& reply = claim.Result();
    outcome = reply ? LeagueClaimOutcome{.kind = LeagueClaimOutcome::Kind::Granted, .rewards = *reply}
                    : LeagueClaimOutcome{.kind = LeagueClaimOutcome::Kind::Failed};
  }
  _listener->LeagueNetworkOnClaimAndExitResponse();
  co_return outcome;
}

Task<bool> LeagueNetworkController::FillCheat() {
  return Network::SucceedsWithin(*this, _cheat->Send(LeagueType::DefaultLeague), Timeout);
}

}  // namespace Kelvo::Lumora::League
