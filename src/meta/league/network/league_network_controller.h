#pragma once

#include <functional>

#include "developer_build.h"
#include "engine/core.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/league/model/league_multiplier_view_data.h"
#include "meta/live_events/i_event_network_controller.h"

namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
}

namespace Kelvo::Lumora::League {

class BaseLeagueModel;
class LeagueModel;
class ILeagueCacheHelper;
class LeagueAnalytics;
class LeagueStateSyncRequestCommand;
class FetchEventLeagueWebCommand;
class ClaimAndExitRequestCommand;

// How a claim ended. A failure is not a grant of nothing: the result stays to be claimed.
struct LeagueClaimOutcome {
  enum class Kind { Granted, Failed, TimedOut };

  bool IsGranted() const { return kind == Kind::Granted; }

  Kind kind = Kind::Failed;
  Shop::RewardList rewards;
};

// What the league's network controller tells the main controller.
class ILeagueNetworkLister {
 public:
  virtual ~ILeagueNetworkLister() = default;

  virtual void LeagueNetworkOnClaimAndExitResponse() = 0;
  virtual void LeagueNetworkOnLeaderBoardUpdated() = 0;
  virtual void LeagueNetworkOnEventUpdateResponse() = 0;
  virtual void LeagueNetworkOnRankUpdate() = 0;
};

class ILeagueNetworkController {
 public:
  virtual ~ILeagueNetworkController() = default;

  // Sends the score only when the server has a lower one. True when a reply came in time.
  virtual Task<bool> TrySyncData() = 0;
  virtual Task<bool> FetchLeaderBoard() = 0;
  virtual Task<LeagueClaimOutcome> ClaimAndExitRequest(std::function<void()> onBeforeReset) = 0;
#if PEBBLEMOOR_DEVELOPER
  // For the testers' panel: the server fills the player's group of the league with its made-up players. True when it
  // answered with success in time.
  virtual Task<bool> FillCheat() = 0;
#endif
};

// A league's side of the server: its syncs, its group and its claim, each bounded by a time-out; a late reply is
// still applied by its command. A league derives it and names its model, its store and whom it tells.
class BaseLeagueNetworkController : public Object, public ILeagueNetworkController {
 public:
  static constexpr float Timeout = 15;

  Task<bool> TrySyncData() override;
  Task<bool> FetchLeaderBoard() override;
  Task<LeagueClaimOutcome> ClaimAndExitRequest(std::function<void()> onBeforeReset) override;
#if PEBBLEMOOR_DEVELOPER
  Task<bool> FillCheat() override;
#endif

 protected:
  // `logTag` opens the log lines, as "[League]".
  BaseLeagueNetworkController(LeagueType type, std::string_view logTag) : _type(type), _logTag(logTag) {}

  virtual BaseLeagueModel& Model() const = 0;
  virtual ILeagueCacheHelper& Cache() const = 0;
  // None while nobody listens.
  virtual ILeagueNetworkLister* Listener() const = 0;
  // The first sync that put the player into the league.
  virtual void OnJoined() = 0;
  // Whether the hub lets the league send its syncs.
  virtual bool MaySync() const = 0;
  // The least score that the server hears of: below it the player has not joined.
  virtual int LeastScoreToSync() const { return 1; }

  // A claim whose answer never came, sent again after each poll until it is answered.
  Task<> ResendPendingClaim();

 private:
  bool IsConnectedToServer() const;
  void TrySendJoin(bool synced);

  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<LeagueStateSyncRequestCommand> _sync{this};
  Inject<FetchEventLeagueWebCommand> _fetch{this};
  Inject<ClaimAndExitRequestCommand> _claim{this};
  LeagueType _type;
  std::string_view _logTag;
  bool _isResending = false;
};

// The tiered league's side of the server.
class LeagueNetworkController final : public BaseLeagueNetworkController, public LiveEvents::EventNetworkController {
 public:
  LeagueNetworkController() : BaseLeagueNetworkController(LeagueType::DefaultLeague, "[League]") {}

  void OnEventFetched() override;
  void TrySyncEventDataOnAuth() override { TrySyncData().RunSilent(); }

 private:
  BaseLeagueModel& Model() const override;
  ILeagueCacheHelper& Cache() const override { return *_cache; }
  ILeagueNetworkLister* Listener() const override { return _listener.Get(); }
  void OnJoined() override;
  bool MaySync() const override { return CanSyncEvent(); }

  Inject<LeagueModel> _league{this};
  Inject<ILeagueCacheHelper> _cache{this};
  Inject<LeagueAnalytics> _analytics{this};
  Inject<ILeagueNetworkLister> _listener{this};
};

}  // namespace Kelvo::Lumora::League
