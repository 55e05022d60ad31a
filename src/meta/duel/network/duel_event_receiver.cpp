/*
 * Takes the hub's duel event and the player's state in it and writes both into the event model.
 * The win count goes to the prize ledger as well, after the model has been updated. Finishing the
 * event clears the model, which is also where the event id is read from.
 */
#include "meta/duel/network/duel_event_receiver.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_prize_ledger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Duel {

DuelEventReceiver::DuelEventReceiver()
    : LiveEventReceiver(Wire::EventType::INSTANT_DUEL, Wire::UserEventStateData::InstantDuelUserEventState) {}

void DuelEventReceiver::ApplyEvent(const Wire::EventT& event) {
  const Wire::InstantDuelEventConfigT* found = event.config.AsInstantDuelEventConfig();
  try {
    // An event without a duel config is applied with a default-constructed one.
    _model->ApplyData(event, found ? *found : Wire::InstantDuelEventConfigT());
  } catch (const std::exception& error) {
    // A price that this version cannot charge leaves the event out rather than the whole list.
    KelvoLogger::Error("[Duel] The event {0} is left out: {1}", event.event_id, error.what());
  }
}

void DuelEventReceiver::ApplyUserState(const Wire::UserEventStateDataUnion& state) {
  const Wire::InstantDuelUserEventStateT* duel = state.AsInstantDuelUserEventState();
  // State of another event's type converts to null and changes nothing here.
  if (!duel) return;
  _model->Update(*duel);
  _prizes->OnWinCount(duel->win_count);
}

std::int64_t DuelEventReceiver::EventId() const { return _model->eventId; }

void DuelEventReceiver::FinishEvent() { _model->Clear(); }

void DuelNetworkController::OnEventFetched() {
  if (const auto listener = _listener.Lock()) listener->DuelNetworkOnEventUpdateResponse();
}

}  // namespace Kelvo::Lumora::Duel
