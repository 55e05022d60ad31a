/*
 * Decides when a league may call the server, limits each wait to Timeout and reports boards and
 * claims to the listener. The base class runs the flow for whichever league a subclass supplies
 * through Model, Cache and Listener. A fetched event is announced to the listener before an
 * unanswered claim is resent, and nothing waits for that resend.
 */
#include "meta/league/network/league_network_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "meta/league/controller/league_analytics.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/league_cache_helper.h"
#include "meta/league/network/league_commands.h"
#if PEBBLEMOOR_DEVELOPER
#include "devtools/league_cheat_command.h"
#endif

namespace Kelvo::Lumora::League {

Task<> BaseLeagueNetworkController::ResendPendingClaim() {
  const int64_t pending = _claim->PendingClaim(_type);
  const BaseLeagueModel& league = Model();
  // A result still on show is claimed from its popup.
  if (pending == 0 || _isResending || !IsConnectedToServer() ||
      (league.HasClaimable() && league.leagueData.leagueId == pending)) {
    co_return;
  }
  // Set before the wait, so that an event fetched meanwhile does not send the same claim twice.
  _isResending = true;
  // The result is not needed: a claim left unanswered keeps its note and is tried again after a
  // later event fetch.
  co_await Network::SucceedsWithin(*this, _claim->ResendPending(_type), Timeout);
  _isResending = false;
}

bool BaseLeagueNetworkController::IsConnectedToServer() const { return _network->IsConnected(); }

// False covers a skipped sync as well as a failed one; only a success within the time limit gives
// true.
Task<bool> BaseLeagueNetworkController::TrySyncData() {
  if (!MaySync()) co_return false;
  const BaseLeagueModel& league = Model();
  if (!IsConnectedToServer()) {
    KelvoLogger::Warn("{0} [Sync] Skip request... THERE IS NO CONNECTION", _logTag);
    co_return false;
  }
  if (!league.IsOutOfSync()) {
    KelvoLogger::Warn("{0} [Sync] Skip request... League is up to date. => {1}", _logTag, league.ToString());
    co_return false;
  }
  if (!league.IsEventActive() || league.currentScore < LeastScoreToSync()) {
    KelvoLogger::Warn("{0} [Sync] Can not sync league state. CurrentScore:{1}, IsEventActive: {2}", _logTag,
                      league.currentScore, league.IsEventActive());
    co_return false;
  }
  KelvoLogger::Info("{0} [Sync] Requesting state sync => {1}", _logTag, league.ToString());
  const bool synced = co_await Network::SucceedsWithin(*this, _sync->Send(_type), Timeout);
  TrySendJoin(synced);
  co_return synced;
}

void BaseLeagueNetworkController::TrySendJoin(bool synced) {
  // The mark lives in the store, so a league already reported stays quiet until the cache is
  // reset.
  if (!synced || Cache().DidSendLeaderBoardJoinEvent()) return;
  OnJoined();
  Cache().MarkLeaderBoardJoinEventSend();
}

Task<bool> BaseLeagueNetworkController::FetchLeaderBoard() {
  if (!IsConnectedToServer()) {
    KelvoLogger::Warn("{0} Skip Fetch leaderboard... THERE IS NO CONNECTION", _logTag);
    co_return false;
  }
  const bool fetched = co_await Network::SucceedsWithin(*this, _fetch->Send(_type), Timeout);
  // The listener is looked up after the wait and told only on success; a claim, in contrast, is
  // announced whatever its outcome.
  if (ILeagueNetworkLister* listener = Listener(); fetched && listener) listener->LeagueNetworkOnLeaderBoardUpdated();
  co_return fetched;
}

Task<LeagueClaimOutcome> BaseLeagueNetworkController::ClaimAndExitRequest(std::function<void()> onBeforeReset) {
  const Task<Network::WebReply<Shop::RewardList>> claim = _claim->Send(_type, std::move(onBeforeReset));
  // Stands when the wait runs out. The claim was noted before it was sent, so a later resend can
  // still collect it.
  LeagueClaimOutcome outcome{.kind = LeagueClaimOutcome::Kind::TimedOut};
  if (co_await EndsWithin(claim, Timeout)) {
    const Network::WebReply<Shop::RewardList>& reply = claim.Result();
    // Granted may carry no rewards, as when an earlier claim already paid the league.
    outcome = reply ? LeagueClaimOutcome{.kind = LeagueClaimOutcome::Kind::Granted, .rewards = *reply}
                    : LeagueClaimOutcome{.kind = LeagueClaimOutcome::Kind::Failed};
  }
  if (ILeagueNetworkLister* listener = Listener()) listener->LeagueNetworkOnClaimAndExitResponse();
  co_return outcome;
}

#if PEBBLEMOOR_DEVELOPER
// A task of its own for each fill, as the testers' calls are rare; its command is bound with the testers' panel.
Task<bool> BaseLeagueNetworkController::FillCheat() {
  co_return co_await Make<Devtools::LeagueFillCheatTask>()->Execute(_type);
}
#endif

BaseLeagueModel& LeagueNetworkController::Model() const { return *_league; }

void LeagueNetworkController::OnJoined() { _analytics->OnLeagueJoin(); }

void LeagueNetworkController::OnEventFetched() {
  _listener->LeagueNetworkOnEventUpdateResponse();
  _listener->LeagueNetworkOnRankUpdate();
  ResendPendingClaim().RunSilent();
}

}  // namespace Kelvo::Lumora::League
