/*
 * Carries a league's event and the player's state from the hub into the model, merging the state
 * with the score and streak stored on the device. The event has to come first: a user state is
 * taken only when its id matches the league already in the model. Finishing clears the model and
 * resets the store together.
 */
#include "meta/league/network/event_league_receiver.h"

#include "meta/league/model/base_league_model.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/league_cache_helper.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::League {

void EventLeagueReceiver::ApplyEvent(const Wire::EventT& event) {
  // A league listed in place of another, with no poll between that saw the first one go, starts from nothing.
  Cache().KeepFor(event.event_id);
  EventModel().ApplyData(event);
}

EventLeagueReceiver::EventLeagueReceiver(Wire::EventType kind)
    : LiveEventReceiver(kind, Wire::UserEventStateData::UserLeagueEventState) {}

bool EventLeagueReceiver::TakesUserState(const Wire::UserEventStateDataUnion& state) const {
  const Wire::UserLeagueEventStateT* league = state.AsUserLeagueEventState();
  return league && league->league_event_id == EventModel().leagueData.leagueId;
}

void EventLeagueReceiver::ApplyUserState(const Wire::UserEventStateDataUnion& state) {
  // Dereferenced unchecked: call this only after TakesUserState accepted the same state.
  EventModel().UpdateUserState(*state.AsUserLeagueEventState(), Cache().GetScore(), Cache().GetMultiplier());
}

std::int64_t EventLeagueReceiver::EventId() const { return EventModel().leagueData.leagueId; }

void EventLeagueReceiver::FinishEvent() {
  BaseLeagueModel& league = EventModel();
  league.leagueData.FinishEvent();
  league.Clear();
  // KeepFor resets only when the id changes, so without this the same id coming back would find
  // the old score.
  Cache().Reset();
  league.leagueData.isPreview = false;
}

int EventLeagueReceiver::CachedScore() const { return Cache().GetScore(); }

int EventLeagueReceiver::CachedMultiplier() const { return Cache().GetMultiplier(); }

void EventLeagueReceiver::ResetCache() { Cache().Reset(); }

LeagueEventReceiver::LeagueEventReceiver() : EventLeagueReceiver(Wire::EventType::LEAGUE) {}

BaseLeagueModel& LeagueEventReceiver::EventModel() const { return *_league; }

}  // namespace Kelvo::Lumora::League
