/*
 * Runs a loop that sends one poll after another while the listener list has a name in it, and
 * turns each reply into model updates followed by signals. `_waitingForResponse` keeps a second
 * loop from polling beside the first: Start may be called at any time, and its loop ends at once
 * if the flag is set. Stop only shortens the list, which the running loop looks at after each
 * reply or retry delay.
 */
#include "protocol/realtime/long_polling_controller.h"

#include <fmt/ranges.h>

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_command.h"
#include "protocol/realtime/long_polling_model.h"
#include "protocol/realtime/long_polling_signals.h"
#include "protocol/realtime/matchmaking_model.h"
#include "protocol/wire/envelope.h"

namespace Kelvo::Lumora::Network {
namespace {

constexpr float RetryDelaySeconds = 1;

}  // namespace

void LongPollingController::Start(const std::string& listener) {
  // A name is held once however often it starts, so a single Stop removes it.
  if (std::ranges::count(_listeners, listener) == 0) _listeners.push_back(listener);
  // If a poll is outstanding this sends nothing; the running loop finds the new name in the list
  // when its reply has come.
  GetNextResponse().RunSilent();
  LogListeners("Start");
}

void LongPollingController::Stop(const std::string& listener) {
  // Logged before the erase, so the line still shows the listener that is leaving.
  LogListeners("Stop");
  std::erase(_listeners, listener);
}

Task<> LongPollingController::GetNextResponse() {
  // Somebody who starts listening between two polls sends the next one, and this loop gives way.
  while (!_waitingForResponse) {
    _waitingForResponse = true;
    const auto reply = co_await _command->Send();
    if (reply) {
      // Still marked as waiting, so that a receiver who starts listening cannot poll from half-way through the reply.
      ParseResponse(*reply);
      _waitingForResponse = false;
      KelvoLogger::Info("[LongPollingController] GetNext longPolling {0}",
                        _listeners.empty() ? "cancelled" : "starting");
    } else {
      // Cleared before the delay, so that a Start during it can poll at once. This loop then
      // wakes, finds the flag set by that poll and ends.
      _waitingForResponse = false;
      KelvoLogger::Error("[LongPollingController] GetNext LongPolling failed: {0}", reply.Failure().ToString());
      co_await Delay(RetryDelaySeconds);
      if (_listeners.empty()) KelvoLogger::Info("[LongPollingController] GetNext longPolling cancelled after fail");
    }
    if (_listeners.empty()) co_return;
  }
}

void LongPollingController::ParseResponse(const Wire::GetRealtimeUpdatesResponseT& response) {
  if (response.updates.empty()) {
    KelvoLogger::Info("[LongPollingCommand] No updates");
    // Clears the found match only; the duel's results stay as they are.
    _matchmaking->result.reset();
  }
  for (const auto& entry : response.updates) {
    const auto event = Wire::UnpackRealtimeEvent(*entry);
    // An entry that does not unpack is skipped and leaves lastResponseId as it was.
    if (!event) continue;
    // Moved on before the dispatch, so an event whose receiver fails is not asked for again. After
    // a reply with events 7 and 8, the next poll carries 8.
    _longPolling->lastResponseId = event->id;
    KelvoLogger::Info("[LongPollingCommand]  updateEventValue.Id: {0}", event->id);
    KelvoLogger::Info("[LongPollingCommand]  LastResponseId: {0}", event->id);
    // A receiver that fails must not stop the polling.
    Console::Guard([&] { Dispatch(event->update); });
  }
}

// Stores a copy first and fires second, because the signals carry no data and receivers read the
// model instead. An update of any other kind is ignored, though its id has already been recorded.
void LongPollingController::Dispatch(const Wire::RealtimeUpdateValueUnion& update) {
  if (const auto* match = update.AsMatchFound()) {
    _matchmaking->result = std::make_shared<Wire::MatchFoundT>(*match);
    _signals->Fire(MatchFoundSignal{});
  } else if (const auto* started = update.AsInstantDuelStarted()) {
    _duelNetwork->readyResult = std::make_shared<Wire::InstantDuelStartedT>(*started);
    _signals->Fire(InstantDuelStartedSignal{});
  } else if (const auto* move = update.AsInstantDuelMove()) {
    _duelNetwork->moveResult = std::make_shared<Wire::InstantDuelMoveT>(*move);
    _signals->Fire(InstantDuelMoveSignal{});
  } else if (const auto* end = update.AsInstantDuelEnd()) {
    _duelNetwork->endResult = std::make_shared<Wire::InstantDuelEndT>(*end);
    _signals->Fire(InstantDuelEndSignal{});
  }
}

void LongPollingController::LogListeners(std::string_view action) const {
  KelvoLogger::Info(
      fmt::format("[LongPollingController] {0} invoked. Listeners: [{1}]", action, fmt::join(_listeners, ",")));
}

}  // namespace Kelvo::Lumora::Network
