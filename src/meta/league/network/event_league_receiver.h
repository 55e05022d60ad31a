#pragma once

#include "engine/core.h"
#include "meta/league/i_event_league.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::League {

class ILeagueCacheHelper;
class LeagueModel;

// Takes a league's event and the player's state in it from the live-events hub, and is the league that the league
// calls serve for its replies. Both leagues share one kind of state and tell theirs by the event id; the state is
// merged with the score and streak kept on this device. A league derives it and names its model and its store.
class EventLeagueReceiver : public Object, public LiveEvents::LiveEventReceiver, public IEventLeague {
 public:
  void ApplyEvent(const Wire::EventT& event) override;
  bool TakesUserState(const Wire::UserEventStateDataUnion& state) const override;
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override;
  std::int64_t EventId() const override;
  void FinishEvent() override;

  BaseLeagueModel& Model() override { return EventModel(); }
  int CachedScore() const override;
  int CachedMultiplier() const override;
  void ResetCache() override;

 protected:
  explicit EventLeagueReceiver(Wire::EventType kind);

  virtual BaseLeagueModel& EventModel() const = 0;
  virtual ILeagueCacheHelper& Cache() const = 0;
};

// The tiered league's event, and its replies to the league calls.
class LeagueEventReceiver final : public EventLeagueReceiver {
 public:
  LeagueEventReceiver();

 private:
  BaseLeagueModel& EventModel() const override;
  ILeagueCacheHelper& Cache() const override { return *_cache; }

  Inject<LeagueModel> _league{this};
  Inject<ILeagueCacheHelper> _cache{this};
};

}  // namespace Kelvo::Lumora::League
