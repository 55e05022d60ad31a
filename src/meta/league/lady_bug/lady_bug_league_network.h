#pragma once

#include "meta/league/network/event_league_receiver.h"
#include "meta/league/network/league_cache_helper.h"
#include "meta/league/network/league_network_controller.h"
#include "meta/live_events/i_event_network_controller.h"

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics;
class LadyBugLeagueModel;
class LadyBugModel;

// The ladybug league's score, streak and join report on this device.
class LadyBugLeagueCacheHelper final : public League::LeagueCacheHelper {
 public:
  LadyBugLeagueCacheHelper()
      : LeagueCacheHelper({.score = "LadyBugLeagueScore",
                           .multiplier = "LadyBugLeagueMultiplier",
                           .join = "LadyBugLeagueJoinEvent",
                           .league = "LadyBugLeagueScoreEventId",
                           .logTag = "[LadyBug][Cache]"}) {}
};

// The ladybug league's side of the server, through the league calls: its score, its group, its claim. A claim whose
// answer never came is sent again after each poll.
class LadyBugLeagueNetworkController final : public League::BaseLeagueNetworkController,
                                             public LiveEvents::EventNetworkController {
 public:
  LadyBugLeagueNetworkController()
      : BaseLeagueNetworkController(League::LeagueType::LadyBugLeague, "[LadyBug][League]") {}

  void SetLeagueListener(Weak<League::ILeagueNetworkLister> listener) { _listener = std::move(listener); }

  void OnEventFetched() override { ResendPendingClaim().RunSilent(); }
  void TrySyncEventDataOnAuth() override { TrySyncData().RunSilent(); }
#if PEBBLEMOOR_DEVELOPER
  // For the testers' panel: the ladybug league's group filled by the server.
  Task<bool> LeagueFillCheat() { return FillCheat(); }
#endif

 private:
  League::BaseLeagueModel& Model() const override;
  League::ILeagueCacheHelper& Cache() const override { return *_cache; }
  League::ILeagueNetworkLister* Listener() const override { return _listener.Lock().Get(); }
  void OnJoined() override;
  bool MaySync() const override { return CanSyncEvent(); }
  // The bugs caught before the minimum stay on this device.
  int LeastScoreToSync() const override;

  Inject<LadyBugLeagueModel> _league{this};
  Inject<LadyBugLeagueCacheHelper> _cache{this};
  Inject<ILadyBugAnalytics> _analytics{this};
  Weak<League::ILeagueNetworkLister> _listener;
};

// The ladybug league's event, which carries the in-level rules of the bugs too.
class LadyBugLeagueEventReceiver final : public League::EventLeagueReceiver {
 public:
  LadyBugLeagueEventReceiver();

  void ApplyEvent(const Wire::EventT& event) override;

 private:
  League::BaseLeagueModel& EventModel() const override;
  League::ILeagueCacheHelper& Cache() const override { return *_cache; }

  Inject<LadyBugLeagueModel> _league{this};
  Inject<LadyBugModel> _ladyBug{this};
  Inject<LadyBugLeagueCacheHelper> _cache{this};
};

}  // namespace Kelvo::Lumora::LadyBug
