#include "protocol/realtime/start_matchmaking_remote_task.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_signals.h"
#include "protocol/realtime/match_making_result_provider.h"
#include "protocol/realtime/matchmaking_model.h"
#include "protocol/realtime/matchmaking_utils.h"
#include "protocol/realtime/start_matchmaking_web_command.h"

namespace Kelvo::Lumora::Network {
namespace {

using MatchmakingUtils::LogInfo;

constexpr const char* ListenerName = "StartMatchmakingRemoteTask";

}  // namespace

void StartMatchmakingRemoteTask::Initialize() {
  _signals->On<MatchFoundSignal>().Subscribe(this, &StartMatchmakingRemoteTask::OnMatchFound);
}

Task<bool> StartMatchmakingRemoteTask::Execute(MatchmakingType type) {
  // An old ticket must never accept a new match.
  _matchmaking->RemoveTicket(type);
  const auto attempt = std::make_shared<Attempt>();
  _attempt = attempt;
  _longPolling->Start(ListenerName);
  const bool isFound = co_await Search(type, attempt);
  attempt->isOver = true;
  attempt->opponentFound.Resolve(false);
  // A newer attempt polls under the same name.
  if (_attempt == attempt) _longPolling->Stop(ListenerName);
  co_return isFound;
}

void StartMatchmakingRemoteTask::Cancel() {
  if (const auto attempt = _attempt) {
    attempt->isOver = true;
    attempt->opponentFound.Resolve(false);
  }
  _longPolling->Stop(ListenerName);
}

Task<bool> StartMatchmakingRemoteTask::Search(MatchmakingType type, std::shared_ptr<Attempt> attempt) {
  // Both waits begin now, and so share one deadline.
  const auto opponent = SucceedsWithin(*this, attempt->opponentFound.GetTask(), Timeout);
  if (!co_await SucceedsWithin(*this, RequestTicket(type), Timeout)) co_return false;
  OnMatchmakingStart.Raise();
  if (attempt->isOver) co_return false;
  co_return co_await opponent;
}

Task<bool> StartMatchmakingRemoteTask::RequestTicket(MatchmakingType type) {
  const WebResult result = co_await _command->Send(type);
  if (!result) {
    MatchmakingUtils::LogError("cannot start matchmaking: " + result.Failure().ToString());
    co_return false;
  }
  const bool hasTicket = _matchmaking->isLastRequestSuccessful;
  LogInfo(hasTicket ? "matchmaking starting" : "cannot start matchmaking ticket null");
  co_return hasTicket;
}

Task<> StartMatchmakingRemoteTask::OnMatchFound() {
  const auto attempt = _attempt;
  if (!attempt) co_return;
  if (attempt->isOver) {
    LogInfo("OnMatchFound but waitForOpponent cancelled earlier");
    attempt->opponentFound.Resolve(false);
    co_return;
  }
  const auto match = _matchmaking->result;
  if (!match || match->opponents.empty()) co_return;

  // The match can overtake the reply that brings its ticket.
  const auto hasTicket = [this, type = MatchmakingUtils::Convert(match->type)] {
    return _matchmaking->HasTicket(type);
  };
  LogInfo(fmt::format("[OnMatchFound] Before await HasTicket:{0}", BoolText(hasTicket())));
  // Asked at once, then once a frame. A match for the ticket held is taken up within the reply that brought it, so
  // that the search has stopped listening before the polling sends its next poll: one sent then was for nobody, and
  // stayed on its way until the server gave up on it.
  if (!hasTicket()) co_await WaitUntil([hasTicket, attempt] { return hasTicket() || attempt->isOver; });
  LogInfo(fmt::format("[OnMatchFound] After await HasTicket:{0}", BoolText(hasTicket())));
  if (attempt->isOver) co_return;

  if (!_resultProvider->ParseMatchFound(*match)) {
    LogInfo("ParseMatchmakingResult failed");
    co_return;
  }
  LogInfo("ParseMatchmakingResult success");
  OnOpponentFound.Raise();
  attempt->opponentFound.Resolve(true);
}

}  // namespace Kelvo::Lumora::Network
