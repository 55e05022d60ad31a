#pragma once

#include <functional>
#include <optional>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/leaderboard/i_leaderboard_network.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "meta/live_events/i_event_network_controller.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
class AuthModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}

namespace Kelvo::Lumora::Leaderboard {

class LeaderboardSyncCommand;
class LeaderboardFetchCommand;
class LeaderboardFetchWeeklyStateCommand;
class LeaderboardClaimRewardCommand;

// Keeps the server's stars leaderboards in step with the player: sends the stars on every change once the hub allows
// it, keeps the week's state fresh, fetches a board at most once for each visit of the scene, and claims the week.
class LeaderboardMainController final : public Object,
                                        public ILeaderboardNetwork,
                                        public LiveEvents::EventNetworkController,
                                        public IInitializable {
 public:
  static constexpr float SyncTimeout = 15;
  static constexpr float FetchTimeout = 5;
  static constexpr float ClaimTimeout = 10;
  // Connection changes are acted on only after this, so that the start's own checks do not count.
  static constexpr float ConnectivityDelay = 10;

  void Initialize() override;

  // A weekly claim whose answer never came is sent again after each poll.
  void OnEventFetched() override { ResendPendingClaim().RunSilent(); }
  void TrySyncEventDataOnAuth() override { Sync().RunSilent(); }

  // True only when a new fetch ran and succeeded in time; `onStartFetch` runs just before it.
  Task<bool> FetchLeaderboard(LeaderboardEnums::LeaderboardType type, std::function<void()> onStartFetch);
  // The granted rewards, maybe none; nothing when the claim failed or found no reply in time.
  Task<std::optional<Shop::RewardList>> ClaimReward();
  Task<> Sync();
  Task<> FetchWeeklyUserState() override;
  Task<> SyncRefreshState();
  // Ends once the first board fetch since the start has ended, in any way.
  Task<> GetFetchCompleteAwaiter() const { return _fetchComplete.GetTask(); }

  // What the leaderboard's tutorial hears of the scene.
  std::function<void()> OnWillStayActiveTab;
  std::function<void()> OnWillTabChange;
  std::function<void()> OnWillSceneDismiss;

 private:
  bool MayCall() const;
  Task<> ResendPendingClaim();
  Task<> RunWeeklyState();
  void OnConnectionChanged(NetworkStatus status);
  void OnStarsUpdated(int64_t stars);

  Inject<Player::PlayerModel> _player{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<LeaderboardModel> _leaderboard{this};
  Inject<LeaderboardSyncCommand> _sync{this};
  Inject<LeaderboardFetchCommand> _fetch{this};
  Inject<LeaderboardFetchWeeklyStateCommand> _weeklyState{this};
  Inject<LeaderboardClaimRewardCommand> _claim{this};
  Inject<MainScene::IGameHeaderController> _header{this};

  std::optional<Task<>> _weeklyRequest;
  Completion<> _fetchComplete;
  bool _actsOnConnectivity = false;
  bool _isClaiming = false;
  int64_t _stars = 0;
};

}  // namespace Kelvo::Lumora::Leaderboard
