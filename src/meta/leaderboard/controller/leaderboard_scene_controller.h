#pragma once

#include "engine/core.h"
#include "meta/leaderboard/view/leaderboard_scene_view.h"

namespace Kelvo::Lumora::Cards {
class ICardCollectionAnalytics;
class ISwitchBetweenSceneTask;
}  // namespace Kelvo::Lumora::Cards
namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}
namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}
namespace Kelvo::Lumora::Popups {
class IStartsPopupController;
}
namespace Kelvo::Lumora::Shop {
class IChestAnimationController;
class IPurchaseItemFetcher;
}  // namespace Kelvo::Lumora::Shop

namespace Kelvo::Lumora::Leaderboard {

class ILeaderboardAnalytics;
class LeaderboardMainController;

// Serves the leaderboard scene's view: the server through the main controller, the tutorial's callbacks, the
// analytics and the way back to the town. The events hub and the shop's catalogue rest while the scene is open.
class LeaderboardSceneController final : public Object, public ILeaderboardSceneViewDelegate {
 public:
  static constexpr int ChestSortingGroup = 100;

  void OnDismissButtonClicked() override;
  Task<bool> FetchLeaderboard(LeaderboardEnums::LeaderboardType type) override;
  Task<std::optional<Shop::RewardList>> ClaimReward() override;
  Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) override;
  Task<> PlayChestAnimation(Shop::ChestAnimationData data) override;
  void OnTabChanged() override;
  void OnActiveTabSelected() override;
  Task<> SyncAndRefreshState() override;
  void FireTopPlayersOpen() override;
  void FireWeeklyWinnersOpen() override;
  void ClearModels() override;
  void OnSceneOpened() override;
  void OnStarButtonClicked() override;

 private:
  Inject<Shop::IChestAnimationController> _chestAnimation{this};
  Inject<Cards::ISwitchBetweenSceneTask> _closeScene{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<ILeaderboardAnalytics> _analytics{this};
  Inject<Cards::ICardCollectionAnalytics> _cardAnalytics{this};
  Inject<LeaderboardModel> _leaderboardModel{this};
  Inject<LeaderboardMainController> _mainController{this};
  Inject<ILeaderboardSceneView> _view{this};
  Inject<Shop::IPurchaseItemFetcher> _shopFetcher{this};
  Inject<Popups::IStartsPopupController> _starsPopup{this};
  Inject<MainScene::IRewardClaimController> _rewardClaims{this};
  bool _isClosing = false;
};

}  // namespace Kelvo::Lumora::Leaderboard
