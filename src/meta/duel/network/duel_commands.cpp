/*
 * Sends the duel's ready, move and end calls and logs how they went. The web commands build a
 * request, post it and hand the reply on; the remote tasks wrap the move and end commands in a
 * time limit and reduce the outcome to a bool. The duel id comes from the shared match model, so a
 * match must be set before a call and not be reset until its request is built.
 */
#include "meta/duel/network/duel_commands.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/duel/duel_match_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Duel {
namespace {

template <class Reply>
void ReportOutcome(std::string_view command, const Reply& result) {
  if (result) {
    KelvoLogger::Info("[{0}] Command sent successfully", command);
  } else {
    KelvoLogger::Error("[{0}] Command failed with error: {1}", command, result.Failure().ToString());
  }
}

}  // namespace

Task<Network::WebResult> InstantDuelReadyWebCommand::Send() {
  Wire::InstantDuelReadyRequestT request;
  request.duel_id = _match->id;
  const auto reply = co_await Post<Wire::InstantDuelReadyResponseT>("/instant-duel-ready", request);
  ReportOutcome("InstantDuelReadyWebCommand", reply);
  co_return reply;
}

// The moves are taken by value so that the coroutine's frame owns them, however long the caller's
// own list lives.
Task<Network::WebResult> InstantDuelMoveWebCommand::Send(std::vector<int> moves) {
  Wire::InstantDuelMoveRequestT request;
  request.duel_id = _match->id;
  request.moves = std::move(moves);
  const auto reply = co_await Post<Wire::InstantDuelMoveResponseT>("/instant-duel-move", request);
  ReportOutcome("InstantDuelMoveWebCommand", reply);
  co_return reply;
}

Task<Network::WebResult> InstantDuelEndWebCommand::Send(std::string duelId, Wire::InstantDuelEndStatus status,
                                                        std::vector<DuelReplayAction> replay) {
  Wire::InstantDuelEndRequestT request;
  request.duel_id = std::move(duelId);
  request.status = status;
  // Made even for an empty replay, so that the request then carries a replay without actions
  // rather than none.
  request.replay = std::make_unique<Wire::InstantDuelReplayT>();
  for (const DuelReplayAction& action : replay) {
    auto recorded = std::make_unique<Wire::InstantDuelActionT>();
    recorded->offset_ms = action.offsetMs;
    recorded->tile = action.tile;
    request.replay->actions.push_back(std::move(recorded));
  }
  const auto reply = co_await Post<Wire::InstantDuelEndResponseT>("/instant-duel-end", request);
  ReportOutcome("InstantDuelEndWebCommand", reply);
  co_return reply;
}

// Not a coroutine: it hands the moves on at once and returns the task that carries the time limit.
Task<bool> InstantDuelMoveRemoteTask::Execute(std::vector<int> moves) {
  return Network::SucceedsWithin(*this, _command->Send(std::move(moves)), DuelCallTimeout);
}

Task<bool> InstantDuelEndRemoteTask::Execute(std::vector<DuelReplayAction> replay) {
  // Read at the call itself, so that the log and the request carry the same status even if the
  // match changes while the call is under way.
  const Wire::InstantDuelEndStatus status = GetEndStatus();
  std::string actions;
  // The text has to be built before the replay is moved into Send below. Tile 5 tapped at 1200 ms
  // reads "[Tile: 5 TimeStamp: 1200]".
  for (const DuelReplayAction& action : replay) {
    actions += fmt::format("[Tile: {0} TimeStamp: {1}] \n", action.tile, action.offsetMs);
  }
  KelvoLogger::Info("[InstantDuelEndRemoteTask] DuelId: {0} Status: {1} Replay: {2} ", _match->id,
                    Wire::EnumNameInstantDuelEndStatus(status), actions);
  return Network::SucceedsWithin(*this, _command->Send(_match->id, status, std::move(replay)), DuelCallTimeout);
}

Wire::InstantDuelEndStatus InstantDuelEndRemoteTask::GetEndStatus() const {
  switch (_match->player.localState) {
    case DuelPlayerMatchState::Win:
      return Wire::InstantDuelEndStatus::WIN;
    case DuelPlayerMatchState::Lose:
      return Wire::InstantDuelEndStatus::LOSE;
    case DuelPlayerMatchState::Timeout:
      return Wire::InstantDuelEndStatus::TIMEOUT;
    case DuelPlayerMatchState::Fail:
      return Wire::InstantDuelEndStatus::FAIL;
    // A board still undecided when the end is sent is reported as left, the same as an exit.
    case DuelPlayerMatchState::InProgress:
    case DuelPlayerMatchState::Exit:
      return Wire::InstantDuelEndStatus::EXIT;
  }
  // Reached only by a value outside the enum. As Execute is no coroutine, this leaves the call
  // itself, before there is a task to await.
  throw std::out_of_range("The player's state of the duel is unknown");
}

}  // namespace Kelvo::Lumora::Duel
